#pragma once
#include <QString>
#include <functional>

// What a module keeps for each connection (the meter service of the fleet, ...): the main
// window creates them, in the order they were registered, once the operator has entered, and
// frees them, in the opposite order, when it disconnects.
void RegistrarServicoDaConexao(const QString &nome, std::function<void()> criar, std::function<void()> liberar);
void CriarServicosDaConexao();
void LiberarServicosDaConexao();
