#pragma once

// The connection the program was started with (its first argument) has its login check
// started now, beside the rest of the start; the connection itself still checks and decides.
void AnteciparLogonDaPartida();
