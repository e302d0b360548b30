// Command-line handling lives here.
