// Placeholder translation unit for areas that hold no sources yet.
