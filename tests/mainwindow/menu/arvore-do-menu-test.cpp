#include "mainwindow/servicos/Menu.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every row is the child of its parent exactly once, in the table's order, whatever the case
// the parent is asked in.
TEST(ArvoreDoMenu, CadaLinhaSobSeuPaiNaOrdemDaTabela)
{
    const auto itens = ItensDoMenu();
    QSet<QString> pais;
    for (const TItemDeMenu &item : itens)
        pais.insert(QString::fromUtf8(item.Pai).toCaseFolded());

    size_t filhos = 0;
    for (const QString &pai : pais) {
        const auto &lista = FilhosDoItem(pai.toUpper());
        ASSERT_FALSE(lista.empty()) << qPrintable(pai);
        EXPECT_EQ(&lista, &FilhosDoItem(pai));
        for (size_t i = 0; i < lista.size(); ++i) {
            EXPECT_EQ(QString::fromUtf8(lista[i]->Pai).toCaseFolded(), pai) << lista[i]->Nome;
            if (i > 0) {
                EXPECT_LT(lista[i - 1], lista[i]) << lista[i]->Nome;
            }
        }
        filhos += lista.size();
    }
    EXPECT_EQ(filhos, itens.size());

    EXPECT_TRUE(FilhosDoItem(QStringLiteral("NaoExiste")).empty());
    EXPECT_TRUE(FilhosDoItem(QStringLiteral("TabelaPaisEdicao")).empty());
}

} // namespace
