#pragma once
// The journal lines of a typed bank entry: its bank account against its categories, or, for a
// transfer, against the destination account; with participation partnerships each side keeps
// its own entry through the partnership's contribution account.
#include "Cb/Lancamentos.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

struct TLancamentoBancarioContabil {
    bool Saida = true;                                   // EhLancamentoDeDebito of the entry
    double Valor = 0;
    QString ContaBanco;                                  // CONTA.CODCTA of the entry's account
    std::vector<std::pair<QString, double>> Categorias;  // EVENTO.CODCTA and VALEVE of each category
    bool Transferencia = false;
    QString ContaBancoDestino;                           // CONTA.CODCTA of the destination
    bool UsarSCP = false;                                // PEMPRESA.UsarSCPNaCtb "S"
    QString ContaAporte, ContaAporteDestino;             // CONTA.ContaAporte of each side
};

// Each line's history from the entry's template (outflows' or inflows'); empty gives none.
using THistoricoDaLinha = std::function<QString()>;

// Appends the lines of the entry: `origem` for the entry's own journal entry, `destino` for the
// destination's when the partnerships are used. The bank line is a credit for money out, a
// debit for money in; the other lines take the opposite side. Refuses "Máscara do Plano de
// Contas não está definida" when `mascara` is blank.
void ContabilizarLancamentoBancario(const TLancamentoBancarioContabil &dados, const QString &mascara, const THistoricoDaLinha &historico,
                                    std::vector<TLinhaContabil> &origem, std::vector<TLinhaContabil> &destino);
