#pragma once
#include <QStringList>
#include <optional>

namespace database {

// What a trigger the program installs writes as it fires: the tables other than its own, and
// whether it changes the row that fired it. A save reads back only what these may have
// changed; a trigger the program does not know (an operator's routine, a hand-made one) may
// have written anything.
struct EscritaDoGatilho {
    QStringList Tabelas;
    bool AlteraALinha = false;
};

// `tabela` and `gatilho` as the catalogue spells them, compared without regard to case.
std::optional<EscritaDoGatilho> EscritaDoGatilhoConhecido(const QString &tabela, const QString &gatilho);

}
