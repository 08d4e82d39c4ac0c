#pragma once
// The device's number conventions, read once from the environment's locale (LC_ALL, LC_NUMERIC,
// LANG).

// The locale's decimal separator; '.' when the environment names no locale this machine has.
char deviceDecimalSeparator();
