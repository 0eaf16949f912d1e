// The register of cash desks and the entries editor on a real server folder, opened from the
// main window's menu: what each mode reaches and defaults to, the desk a remote entry needs,
// closed entries left as their closing billed them, and the balance changed only with leave.
#include "support/JanelaConectada.h"

#include "Caixas/EdicaoCaixa.h"
#include "Caixas/RegistroCaixas.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/controles/DBCheckBox.h"
#include "Repositorio/forms/controles/DBChave.h"
#include "Repositorio/forms/controles/DBDataHora.h"
#include "Repositorio/forms/controles/DBEdicao.h"
#include "masterdata/RegistroMasterdata.h"

#include <QPushButton>

namespace {

// Drives the editors as a user would, from the main window's menu to the apply button, and checks
// the result in the database. SetUp inserts person 10 and desk 1, registers both modules and only
// then opens the window. The tests type through digitarESair, read stored values with noBanco and
// read what the user was told with mostrado. The authorisation callback and customisation 21 are
// set outside the fixture's own members, so TearDown resets them before the base class closes
// down.
class Caixas : public JanelaConectada {
protected:
    void SetUp() override
    {
        JanelaConectada::SetUp();
        DefinirPersonalizacaoCliente(21, true);
        executar(QStringLiteral("insert into TabelasQVR..CADASTRO (NUMCAD, NOMECAD, Inativo) values (10, 'Joana Caixa', 'N')"));
        executar(QStringLiteral("insert into Caixa (idCaixa, Nome, Responsável, Saldo) values (1, 'Obra Norte', 10, 100)"));
        RegistrarMasterdata();
        RegistrarCaixas();
        abrir();
    }
    void TearDown() override
    {
        TCaixaEdicao::DefinirAutorizacao({});
        DefinirPersonalizacaoCliente(21, false);
        JanelaConectada::TearDown();
    }
    static void digitarESair(QWidget *c, const QString &texto)
    {
        // Tab follows the typing so that the control loses the focus, as it would with a user,
        // before the next step runs.
        digitar(c, texto);
        QTest::keyClick(c, Qt::Key_Tab);
    }
    QString noBanco(const QString &sql) const
    {
        const QVariant v = valor(sql);
        // A null comes back as a visible mark, so a comparison can tell it from an empty text.
        // Other values are trimmed of padding.
        return v.isNull() ? QStringLiteral("<nulo>") : v.toString().trimmed();
    }
};

TEST_F(Caixas, CadaModoAlcancaOsSeusLancamentosEComecaComOsSeusValores)
{
    // Entry 11 is open at desk 1, 12 belongs to the same desk but already carries payable 900, and
    // 13 has no desk at all.
    executar(QStringLiteral("insert into CaixaDocs (idCaixaDocs, idCaixa, Valor, Tipo, Situação) values (11, 1, 5, 'D', 'Q')"));
    executar(QStringLiteral("insert into CaixaDocs (idCaixaDocs, idCaixa, Valor, Tipo, Situação, Pgto) values (12, 1, 6, 'D', 'Q', 900)"));
    executar(QStringLiteral("insert into CaixaDocs (idCaixaDocs, Valor, Tipo, Situação) values (13, 7, 'C', 'T')"));
    struct Caso {
        const char *item, *titulo;
        const char *novo;           // Tipo/Situação of a new entry
        std::vector<int> alcanca;   // of 11, 12, 13
        bool fornecedorVisivel, caixaVisivel;
    };
    // The remote mode must reach 11 but neither the billed 12 nor the deskless 13; the local mode
    // reaches only 13; maintenance reaches the three.
    const Caso casos[] = {
        {"immCaixaRemotoEdicao", "Caixa: Edição de lançamentos", "D/Q", {11}, false, true},
        {"immCaixaLocal", "Edição de lançamentos", "D/T", {13}, true, false},
        {"imcCaixaDocsEdicao", "Manutenção de lançamentos", "D/Q", {11, 12, 13}, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.item);
        TCaixaDocsEdicao *e = peloMenu<TCaixaDocsEdicao>(c.item);
        ASSERT_NE(e, nullptr) << mostrado().toStdString();
        EXPECT_EQ(e->windowTitle(), QString::fromUtf8(c.titulo));
        EXPECT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("Tipo")).asString() + u'/' + e->TabelaEdicao.fieldByName(QStringLiteral("Situação")).asString(),
                  QString::fromLatin1(c.novo));
        EXPECT_FALSE(e->RegistroModificado()) << "a new entry left as it came is not a change";
        // isVisibleTo(e) tells whether the control would show when its window does, so a panel
        // hidden by the mode is told apart from a window that is not on screen.
        EXPECT_EQ(e->pnlFornecedor->isVisibleTo(e), c.fornecedorVisivel);
        EXPECT_EQ(e->edtCaixa->isVisibleTo(e), c.caixaVisivel);
        std::vector<int> achados;
        for (int n : {11, 12, 13}) {
            e->DefinirTextoDaChave(QString::number(n));
            e->BuscarRegistroDaChave();
            // Both conditions are needed. The Browse state rules out a form that is still on a new
            // entry, and the number rules out an earlier record left loaded: after finding 11, a
            // failed search for 12 must not count as a hit.
            if (e->TabelaEdicao.state() == db::DatasetState::Browse && e->TabelaEdicao.fieldByName(QStringLiteral("idCaixaDocs")).asInteger() == n)
                achados.push_back(n);
        }
        EXPECT_EQ(achados, c.alcanca);
        // The window is closed and deleted before the next menu item, so each mode starts from a
        // form of its own.
        e->close();
        delete e;
    }
}

TEST_F(Caixas, LancamentoRemotoPedeOCaixaEOFechadoNaoMudaEmModoAlgum)
{
    TCaixaDocsEdicao *remoto = peloMenu<TCaixaDocsEdicao>("immCaixaRemotoEdicao");
    ASSERT_NE(remoto, nullptr) << mostrado().toStdString();
    digitarESair(remoto->edtData, QStringLiteral("10/03/2026"));
    digitarESair(remoto->edtValor, QStringLiteral("35,50"));
    digitarESair(remoto->edtHistorico, QStringLiteral("Gasolina"));
    // Date, value and history are filled in but the desk is not, so the first attempt must name
    // the missing desk and insert nothing.
    remoto->btnAplicar->click();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("O caixa deve ser informado"))) << mostrado().toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("select count(*) from CaixaDocs")), u"0");
    digitarESair(remoto->edtCaixa, QStringLiteral("1"));
    // The form keeps what was typed before the refusal, so adding the desk is enough. The value
    // typed as 35,50 is stored as 35.5, and the defaults D and Q of the remote mode go with it.
    remoto->btnAplicar->click();
    ASSERT_EQ(noBanco(QStringLiteral("select count(*) from CaixaDocs where idCaixa = 1 and Valor = 35.5 and Tipo = 'D' and Situação = 'Q'")), u"1")
        << mostrado().toStdString();

    // Billing is imitated by setting the payable's number directly. The table holds one row at
    // this point, so the update needs no condition.
    executar(QStringLiteral("update CaixaDocs set Pgto = 900"));
    const QString numero = noBanco(QStringLiteral("select idCaixaDocs from CaixaDocs"));
    TCaixaDocsEdicao *manutencao = peloMenu<TCaixaDocsEdicao>("imcCaixaDocsEdicao");
    ASSERT_NE(manutencao, nullptr) << mostrado().toStdString();
    manutencao->DefinirTextoDaChave(numero);
    manutencao->BuscarRegistroDaChave();
    // Maintenance does load billed entries, so here it is the apply step that has to refuse; the
    // stored 35.5 must survive the typed 99.
    digitarESair(manutencao->edtValor, QStringLiteral("99"));
    manutencao->btnAplicar->click();
    EXPECT_TRUE(mostrado().contains(QStringLiteral("já foi fechado pelo documento 900"))) << mostrado().toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("select Valor from CaixaDocs")), u"35.5");
}

TEST_F(Caixas, SaldoEDataDoCaixaSoMudamComAutorizacaoEFicamNoRegistro)
{
    TCaixaEdicao *e = peloMenu<TCaixaEdicao>("imcCaixaEdicao");
    ASSERT_NE(e, nullptr) << mostrado().toStdString();
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Caixa: Edição"));
    e->DefinirTextoDaChave(QStringLiteral("1"));
    e->BuscarRegistroDaChave();
    ASSERT_EQ(e->TabelaEdicao.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Obra Norte"));

    // The name alone asks nobody.
    int perguntas = 0;
    // This callback counts the questions and always denies, so a count of zero after the change of
    // name proves that nobody was asked.
    TCaixaEdicao::DefinirAutorizacao([&](QString &) { ++perguntas; return false; });
    digitarESair(e->edtNome, QStringLiteral("Obra Sul"));
    e->btnAplicar->click();
    EXPECT_EQ(noBanco(QStringLiteral("select Nome from Caixa where idCaixa = 1")), u"Obra Sul") << mostrado().toStdString();
    EXPECT_EQ(perguntas, 0);

    // Now the balance changes from 100 to 250. One question is asked and denied, the stored
    // balance stays, and the movement log has no row for the desk, not even for the earlier change
    // of name.
    digitarESair(e->edtSaldo, QStringLiteral("250"));
    e->btnAplicar->click();
    EXPECT_EQ(perguntas, 1);
    EXPECT_TRUE(mostrado().contains(QStringLiteral("só podem ser alterados por um administrador ou com um autorizador"))) << mostrado().toStdString();
    EXPECT_EQ(noBanco(QStringLiteral("select Saldo from Caixa where idCaixa = 1")), u"100");
    EXPECT_EQ(noBanco(QStringLiteral("select count(*) from RegMov where Tabela = 'Caixa'")), u"0");

    // The form still shows the refused 250, so pressing apply again repeats the same change. The
    // callback now agrees and returns the authoriser's name through its reference parameter.
    TCaixaEdicao::DefinirAutorizacao([](QString &quem) { quem = QStringLiteral("Chefe"); return true; });
    e->btnAplicar->click();
    EXPECT_EQ(noBanco(QStringLiteral("select Saldo from Caixa where idCaixa = 1")), u"250") << mostrado().toStdString();
    // The log keeps the balance before and after with two decimals. Both dates are empty because
    // the desk was inserted without one and none was typed.
    EXPECT_EQ(noBanco(QStringLiteral("select Complemento from RegMov where Tabela = 'Caixa' and Tipo = 'Saldo do caixa'")),
              u"Caixa=1,Autorizador=\"Chefe\",SaldoAnterior=100.00,Saldo=250.00,DataAnterior=,Data=");
}

}
