/*
 * Builds a service invoice in memory, with no database, from lists of column names and values.
 * NotaDeServico copies the base columns, applies the caller's changes to the copy, turns it into a
 * record through Linha and joins it to the two fixed items, so no case affects another.
 */
#pragma once
// A service invoice's rows: two items, the ISS withheld by the taker, a taker whose name holds
// "&" and "<"; each case changes a few columns of it.
#include "NFSENacional/xml/ConstrutorDPS.h"

#include <QString>
#include <utility>
#include <vector>

namespace testnfse {

using Colunas = std::vector<std::pair<const char *, QVariant>>;

// Colunas keeps bare pointers to the names, so they must outlive the list, as literals do.
inline nfe::Registro Linha(const Colunas &colunas)
{
    nfe::Registro r;
    for (const auto &[nome, valor] : colunas)
        r.Definir(QString::fromUtf8(nome), valor);
    return r;
}

inline Colunas MovimentoDPS()
{
    return {{"tpAmb", "2"},
            {"dhEmi", "2026-03-10T09:15:00-03:00"},
            {"serie", "1"},
            {"nDPS", "123"},
            {"dCompet", "2026-03-10"},
            {"cLocEmi", "3106200"},
            {"CNPJPrest", "11222333000181"},
            {"IMPrest", "1234567"},
            {"opSimpNac", "1"},
            {"regEspTrib", "0"},
            {"CNPJToma", "44555666000199"},
            {"xNomeToma", QString::fromUtf8("Silva & Filhos <Serviços> Ltda")},
            {"cMunToma", "3106200"},
            {"CEPToma", "30120060"},
            {"xLgrToma", QString::fromUtf8("Rua dos Carijós")},
            {"nroToma", "100"},
            {"xBairroToma", "Centro"},
            {"emailToma", "fiscal@silva.com.br"},
            {"cLocPrestacao", "3106200"},
            {"cTribNac", "010701"},
            {"IssRetido", "S"},
            {"xInfComp", QString::fromUtf8("Contrato nº 7 \"anual\"")}};
}

// Each ISS is 2% of its base; the sums are 1500.75 and 30.015, a total tax ending in half a cent.
inline std::vector<nfe::Registro> ItensDPS()
{
    return {Linha({{"Descricao", QString::fromUtf8("Manutenção de sistemas")}, {"Valor", 1000.50}, {"BaseCalculo", 1000.50}, {"ValorIss", 20.01}}),
            Linha({{"Descricao", QString::fromUtf8("Suporte técnico")}, {"Valor", 500.25}, {"BaseCalculo", 500.25}, {"ValorIss", 10.005}})};
}

inline nfsenacional::DocumentoDPS NotaDeServico(const Colunas &mudancas = {})
{
    Colunas c = MovimentoDPS();
    for (const auto &[nome, valor] : mudancas) {
        bool achou = false;
        // QByteArray makes this compare text, not pointer addresses; case counts, so "cnpjtoma"
        // would be appended beside "CNPJToma".
        for (auto &[n, v] : c)
            if (QByteArray(n) == nome) {
                v = valor;
                achou = true;
            }
        // A change can replace or add a column, never remove one.
        if (!achou)
            c.emplace_back(nome, valor);
    }
    return {Linha(c), ItensDPS()};
}

} // namespace testnfse
