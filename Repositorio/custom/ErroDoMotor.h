#pragma once
#include <QString>
#include <source_location>

// LevantarErro for the engine's operations that live outside its class: the message names
// the method "TLibCamposAgregados::<operacao>", as the engine's own errors do, with the
// caller's file and line ("Linha de código retornou resultado inválido" when empty).
[[noreturn]] void LevantarErroDoMotor(const QString &operacao, const QString &mensagem = {},
                                      std::source_location onde = std::source_location::current());
