/*
 * Keeps the product tabs' captions and, for each caption, the fillers registered under it in the
 * order they came. Registration and lookup share one process-wide table, and clearing it advances
 * a counter that registrants compare with the value they last saw.
 */
#include "PD/produto/AbasDoProduto.h"

#include <QHash>

namespace pd {

namespace {
QHash<QString, std::vector<TPreencherAba>> &Preenchimentos()
{
    static QHash<QString, std::vector<TPreencherAba>> p;
    return p;
}
}

const QStringList &AbasDoProduto()
{
    static const QStringList abas{
        QStringLiteral("Principal"),
        QStringLiteral("Complemento"),
        QStringLiteral("Bem"),
        QStringLiteral("Tributos"),
        QString::fromUtf8("Tributos (Serviços)"),
        QString::fromUtf8("Composição"),
        QString::fromUtf8("Especificações"),
        QString::fromUtf8("Decoração"),
        QStringLiteral("Produtos acabados"),
        QStringLiteral("Produtos auxiliares"),
        QStringLiteral("Obras"),
        QStringLiteral("Pneu"),
        QString::fromUtf8("Preços"),
    };
    return abas;
}

bool RegistrarAbaDoProduto(const QString &aba, TPreencherAba preencher)
{
    // An empty std::function is refused here, because calling it later would throw.
    if (!AbasDoProduto().contains(aba) || !preencher)
        return false;
    Preenchimentos()[aba].push_back(std::move(preencher));
    return true;
}

std::vector<TPreencherAba> PreenchimentosDaAba(const QString &aba)
{
    // A tab without fillers yields an empty vector, and value() adds no entry for it as operator[]
    // would.
    return Preenchimentos().value(aba);
}

namespace {
int geracao_ = 0;
}

void LimparAbasDoProduto()
{
    Preenchimentos().clear();
    ++geracao_;
}

int GeracaoDasAbasDoProduto()
{
    return geracao_;
}

}
