#pragma once
#include <QString>
#include <optional>

// Reading what the installer types: lines of standard input, a password without echo.
bool EntradaEhTerminal();
// One line of standard input without its line break; none at the end of input.
std::optional<QString> LerLinha();
// Shows the prompt on standard error and reads a line with the echo off.
std::optional<QString> LerSenha(const QString &prompt);
