// The ten exported functions (filled in by the Dovrane work).
