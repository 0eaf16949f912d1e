// "Banco de Dados" > "Opções...", page "Vendas": the "Editar" beside the sales orders' extra
// columns opens that table's columns; a column added there is in the table at once.
#include "operador/Operador.h"

#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QTreeWidget>

using namespace operador;

namespace {

// The company's options are an administrator's.
class CamposExtrasDasOpcoes : public SuiteDoAdministrador {};

// The handlers fill `titulo` and `colunas` by reference and the checks come after the last
// `Concluir`, so an unanswered dialog shows as an empty title and list.
TEST_F(CamposExtrasDasOpcoes, EditarAbreOsCamposDoPedidoDeVenda)
{
    // The column is made by SQL, not through the dialog, so the dialog can list it only by reading
    // the table itself.
    Executar(QStringLiteral("alter table PedVendaX add Cor varchar(10)"));
    QString titulo;
    QStringList colunas;
    respostas.Quando(
        [&](QWidget *opcoes) {
            Aba(opcoes, QStringLiteral("Vendas"));
            auto *link = opcoes->findChild<QLabel *>(QStringLiteral("lnkEditarExtrasPedVenda"));
            ASSERT_NE(link, nullptr);
            ASSERT_TRUE(link->isEnabled());
            // The link may lie outside the visible part of the page; the nearest scroll area above
            // it brings it into view, or the click would miss.
            for (QWidget *w = link->parentWidget(); w; w = w->parentWidget())
                if (auto *rolagem = qobject_cast<QScrollArea *>(w)) {
                    rolagem->ensureWidgetVisible(link);
                    break;
                }
            // Queued before the click, so the answer is waiting when the columns' dialog opens
            // over the options.
            respostas.Quando(
                [&](QWidget *dialogo) {
                    titulo = dialogo->windowTitle();
                    if (auto *lista = dialogo->findChild<QTreeWidget *>(QStringLiteral("lstColunas")))
                        for (int i = 0; i < lista->topLevelItemCount(); ++i)
                            colunas << lista->topLevelItem(i)->text(0) + u'/' + lista->topLevelItem(i)->text(1) + u'/' +
                                           lista->topLevelItem(i)->text(2);
                    Clicar(dialogo, QStringLiteral("Fechar"));
                },
                QString::fromUtf8("os campos extras do pedido de venda"));
            // The link's text starts at the label's left.
            const int largura = link->fontMetrics().horizontalAdvance(QStringLiteral("Editar"));
            // Half the text's width, not the label's: with a text 40 pixels wide the click falls
            // at x = 20, however far the label stretches.
            QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(largura / 2, link->height() / 2));
            respostas.Concluir(1000);
            Clicar(opcoes, QStringLiteral("Cancelar"));
        },
        QString::fromUtf8("as opções"));
    Menu(*principal, QStringLiteral("Banco de Dados"), {QString::fromUtf8("Opções...")});
    respostas.Concluir();
    EXPECT_EQ(titulo, QString::fromUtf8("Campos: Manutenção da tabela [Pedido de venda]"));
    // The whole list is compared, so the added column must be the only one shown: name, type and
    // size, as "Cor/Caracter/10".
    EXPECT_EQ(colunas, QStringList{QStringLiteral("Cor/Caracter/10")}) << respostas.TextosMostrados().join(u'\n').toStdString();
}

}
