#pragma once
#include <QString>
#include <functional>
#include <memory>

struct TPedidoDoMenu;
struct TSolicitante;

// The open functions the fleet's commands call. The financial document editor is there; the
// lubrication editor and the meter readings come with the maintenance module, which sets its
// own here. Until then each says its window is not part of the program yet.
struct TAberturasDaFrota {
    std::function<void(const QString &tabela, const QString &grupo, const QString &modulo, const QString &tipo,
                       std::unique_ptr<TSolicitante> solicitante)>
        AbrirEdicaoDocFinanceiro;
    // "Cadastro" or "Movimento".
    std::function<void(const QString &modo, std::unique_ptr<TSolicitante> solicitante)> AbrirLubrificacao;
    // True opens the readings in maintenance mode, false in the edit mode without deletion.
    std::function<void(bool manutencao, std::unique_ptr<TSolicitante> solicitante)> AbrirVeiculoLeituraEdicao;
};
TAberturasDaFrota &AberturasDaFrota();
// Back to the editor of documents and the notices.
void RestaurarAberturasDaFrota();

// "Lubrificação..." of the registrations, and of the maintenance's movements with its toolbar
// button: an internal-lubrication document while the maintenance is integrated, else the
// maintenance's lubrication editor.
void ExecutarLubrificacao(const TPedidoDoMenu &pedido);
// The maintenance's "Leitura..." follows the integration; the two other reading items always
// open the maintenance mode.
void ExecutarLeituraDeMedidor(const TPedidoDoMenu &pedido);
// The maintenance module gives its readings window: the three reading items turn on.
void RegistrarLeituraDeMedidor(std::function<void(bool, std::unique_ptr<TSolicitante>)> abrir);
