// "Movimento" > "Pedido" > "Créditos" of the sales system: a credit typed and applied in
// "Edição...", found again by its identifier, and listed by "Extrato..." with its balance.
#include "operador/Operador.h"
#include "../Repositorio/reports/ItensPreparados.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/reports/VisualizacaoDeRelatorio.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QLineEdit>

using namespace operador;

namespace {

// Follows one credit through three windows that share nothing but the database: typed and saved in
// the first, reloaded by number in the second, printed by the statement in the third. Each step
// depends on the one before, so the saved row is asserted before its identifier is read. The
// statement is checked on the prepared report behind the preview, not on the screen.
class CreditosPeloMenu : public SuiteConectada {
protected:
};

TEST_F(CreditosPeloMenu, CreditoDigitadoEncontradoENoExtrato)
{
    Executar(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (710, 'Cliente do Crédito')"));
    // today, as the statement's period starts and ends
    const QString hoje = Valor(QStringLiteral("select convert(varchar(10), getdate(), 103)")).toString().remove(u'/');
    EscolherSistema(QStringLiteral("Vendas"));
    const QStringList caminho{QStringLiteral("Pedido"), QString::fromUtf8("Créditos"), QString::fromUtf8("Edição...")};
    QWidget *janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Créditos para clientes"));
    ASSERT_NE(janela, nullptr) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Tab after each value lets the field finish its exit handling before the next one is typed.
    // The date goes in as bare digits, 05/03/2025 as 05032025, and the amount with a decimal
    // comma, which the query below expects stored as 150.25.
    for (const auto &[rotulo, texto] : {std::pair{QStringLiteral("Cliente"), QStringLiteral("710")},
                                        std::pair{QStringLiteral("Data"), hoje},
                                        std::pair{QStringLiteral("Valor"), QStringLiteral("150,25")}}) {
        Preencher(janela, rotulo, texto);
        Tecla(Qt::Key_Tab);
        respostas.Concluir(200);
    }
    Clicar(janela, QStringLiteral("Aplicar"));
    respostas.Concluir(500);
    // Stops here if nothing was saved, since the identifier read next would be empty and the later
    // windows would fail for a misleading reason.
    ASSERT_EQ(Valor(QStringLiteral("select count(*) from CREDCLI where CLIENTE = 710 and VALOR = 150.25")).toInt(), 1)
        << respostas.TextosMostrados().join(u'\n').toStdString();
    // Has no filter: it relies on the credit just typed being the one row in CREDCLI.
    const QString numero = Valor(QStringLiteral("select ID_CREDITO from CREDCLI")).toString();
    // Closed before the search, so that the customer read further down comes from the loaded
    // record and not from what was typed here.
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    // found again by its identifier
    janela = AbrirNaArea(*principal, QStringLiteral("Movimento"), caminho, QString::fromUtf8("Créditos para clientes"));
    ASSERT_NE(janela, nullptr);
    Preencher(janela, QStringLiteral("Identificador"), numero);
    // Leaving the identifier is what loads the credit; nothing else is typed or pressed before the
    // customer is read.
    Tecla(Qt::Key_Tab);
    respostas.Concluir(500);
    EXPECT_EQ(qobject_cast<QLineEdit *>(Campo(janela, QStringLiteral("Cliente")))->text(), QStringLiteral("710"))
        << respostas.TextosMostrados().join(u'\n').toStdString();
    Clicar(janela, QStringLiteral("Fechar"));
    respostas.Concluir(500);

    // the statement of today lists it with its balance
    QWidget *extrato = AbrirNaArea(*principal, QStringLiteral("Movimento"),
                                   {QStringLiteral("Pedido"), QString::fromUtf8("Créditos"), QString::fromUtf8("Extrato...")},
                                   QString::fromUtf8("Extrato de créditos de cliente"));
    ASSERT_NE(extrato, nullptr);
    Preencher(extrato, QStringLiteral("Cliente"), QStringLiteral("710"));
    Clicar(extrato, QStringLiteral("Visualizar"));
    TVisualizacaoDeRelatorio *previa = nullptr;
    // A preview can be visible before its report is prepared, so the wait also asks for at least
    // one page; without that the texts read below could be empty.
    ASSERT_TRUE(Esperar([&] {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *v = qobject_cast<TVisualizacaoDeRelatorio *>(w); v && v->isVisible() && !v->Preparado().pages.empty())
                previa = v;
        return previa != nullptr;
    })) << respostas.TextosMostrados().join(u'\n').toStdString();
    // Compares the whole list, so a second credit in the statement would fail too. With a single
    // credit of 150,25 and no use of it, the balance equals its value.
    EXPECT_EQ(testsupport::textos(previa->Preparado(), QStringLiteral("DetSaldo")), QStringList{QStringLiteral("150,25")});
    previa->close();
    respostas.Concluir();
}

} // namespace
