// The history box suggests the standard histories holding what is typed: never while a record is
// only shown, not for an empty box nor for the one history typed whole; Down and Enter take one.
#include "Sf/editor/HistoricosDoEditor.h"
#include "Sf/editor/EdicaoDocFinanceiro.h"

#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "support/ModuloConectado.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QtTest/QTest>

namespace historicosdoeditor_teste {

class HistoricosDoEditor : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (HasFatalFailure() || !ModuloDados)
            return;
        DesligarTodasAsPersonalizacoes();
        ModuloDados->Empresa.execute(QString::fromUtf8(
            "insert into LCBA3 (A03_DESHST) values ('Pagamento de aluguel')\n"
            "insert into LCBA3 (A03_DESHST) values ('Pagamento de energia')\n"
            "insert into LCBA3 (A03_DESHST) values ('Tarifa bancária')"));
    }
};

TEST_F(HistoricosDoEditor, SugestoesPeloTextoDigitado)
{
    EXPECT_EQ(sf::HistoricosPadrao(QStringLiteral("gamento")),
              (QStringList{QStringLiteral("Pagamento de aluguel"), QStringLiteral("Pagamento de energia")}));
    // the typed text is a value, its quote no part of the statement
    EXPECT_EQ(sf::HistoricosPadrao(QStringLiteral("x' or '1'='1")), QStringList{});
    struct Caso {
        QStringList entradas;
        const char *texto;
        bool mostrar;
    };
    const Caso casos[] = {
        {{"Pagamento de aluguel", "Pagamento de energia"}, "Paga", true},
        {{"Tarifa bancária"}, "Tarifa", true},
        {{"Tarifa bancária"}, "Tarifa bancária", false},
        {{"Tarifa bancária"}, "", false},
        {{}, "Nada", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(sf::MostrarSugestoes(c.entradas, QString::fromUtf8(c.texto)), c.mostrar) << c.texto;
}

TEST_F(HistoricosDoEditor, ListaSobOHistoricoEnquantoSeDigita)
{
    TEdicaoDocFinanceiro e(nullptr, 0, 1, QStringLiteral("DOCPAG"));
    ASSERT_FALSE(e.NaoInicializado());
    e.show();
    // shown without editing, the box's changes make no list
    e.TabelaEdicao.cancel();
    e.edtHistorico->setText(QStringLiteral("Pagamento"));
    EXPECT_EQ(sf::ListaDeHistoricos(e), nullptr);

    e.TabelaEdicao.edit();
    e.edtHistorico->setFocus();
    e.edtHistorico->setText(QStringLiteral("Pagamento de"));
    QListWidget *lista = sf::ListaDeHistoricos(e);
    ASSERT_NE(lista, nullptr);
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->count(), 2);
    EXPECT_EQ(lista->y(), e.edtHistorico->y() + e.edtHistorico->height());
    QTest::keyClick(e.edtHistorico, Qt::Key_Down);
    EXPECT_EQ(lista->currentRow(), 0);
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_EQ(e.TabelaEdicao.fieldByName(QStringLiteral("HISTORICO")).asString(), QStringLiteral("Pagamento de aluguel"));
    EXPECT_FALSE(lista->isVisible());

    e.edtHistorico->setText(QStringLiteral("Pagamento"));
    EXPECT_TRUE(lista->isVisible());
    QTest::keyClick(e.edtHistorico, Qt::Key_Escape);
    EXPECT_FALSE(lista->isVisible());
    e.edtHistorico->clear();
    EXPECT_FALSE(lista->isVisible());
}

} // namespace historicosdoeditor_teste
