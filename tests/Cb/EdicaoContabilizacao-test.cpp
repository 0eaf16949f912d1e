// "Contabilização", the review of a settlement's lines, headless on a real company: the lines the
// engine builds by the settlement's kind, merged; generated once unless the operator asks again, so
// what he changed stays; emptied when the settlement's values change; the cost-centre columns by
// the company's setting.
#include "Cb/EdicaoContabilizacao.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/wwDBComboBox.h"
#include "Repositorio/forms/grade/GradeEdicao.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "support/PlanoDeTeste.h"

#include <QLabel>
#include <functional>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace revisao_teste {

class RevisaoDaQuitacao : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        Adm(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX', CtbIntegradaFin='S'"));
        testsupport::ContasNoPlanoDeTeste({QStringLiteral("1101"), QStringLiteral("1102"), QStringLiteral("3070")});
        Adm(QStringLiteral("insert into CONTA (CODCONTA, NOMEBANCO, CODCTA) values (1, 'Banco Um', '1102')"));
        // a customer who posts no provisions: the settlement goes to the document's categories
        Adm(QString::fromUtf8("insert into CLIENTE (CLIENTE, CODCTA, \"Contabilizar Provisão\") values (50, '1101', 'N')"));
        Adm(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA) values ('301', 'Vendas', '3070'), ('302', 'Outras vendas', '3070')"));
        Adm(QStringLiteral("insert into DOCREC (CODDOC, NUMDOC, SERDOC, HISTORICO, CLIENTE, FILIAL, CODCONTA, SITPGTO, VALOR, VALORPAGO, DATAPGTO) "
                           "values ('NF', 12, '1', 'Venda 12', 50, '001', '1', 'Q', 100, 100, '2026-04-10')"));
        numint = PrimeiroValor(QStringLiteral("select max(NUMINT) from DOCREC")).toInt();
        // two categories on one account: one line
        Adm(QStringLiteral("insert into DOCRECEV (NUMDOC, CONTAEV, VALOR) values (%1, '301', 60), (%1, '302', 40)").arg(numint));
        ModuloDados->ReabrirParametrosEmpresa();
        quitacao.setConnection(&ModuloDados->Empresa);
        quitacao.setSql(QStringLiteral("select * from DOCREC where NUMINT=%1").arg(numint));
        quitacao.open();
    }
    void TearDown() override
    {
        quitacao.close();
        ModuloConectado::TearDown();
    }
    static void Adm(const QString &sql) { ModuloDados->EmpresaAdm.execute(sql); }
    static QVariant PrimeiroValor(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        return d.isEmpty() ? QVariant() : d.field(0).value();
    }
    static QStringList Linhas(TEdicaoContabilizacao &j)
    {
        QStringList r;
        for (const TLinhaContabil &l : j.Linhas())
            r << QStringLiteral("%1 %2 %3").arg(l.Conta, QString(l.DebitoCredito)).arg(l.Valor, 0, 'f', 2);
        return r;
    }
    // What the operator types on the bank's line.
    static void NaLinhaDebitada(TEdicaoContabilizacao &j, const char *conta, double valor)
    {
        db::Dataset &l = j.qryLcba2;
        ASSERT_TRUE(l.locate(QStringLiteral("A02_D_C"), QStringLiteral("D")));
        l.edit();
        l.fieldByName(QStringLiteral("A02_CODCTA")).setValue(QString::fromLatin1(conta));
        l.fieldByName(QStringLiteral("A02_VALOR")).setValue(valor);
        l.post();
    }
    int numint = 0;
    db::Dataset quitacao{QStringLiteral("DOCREC")};
};

TEST_F(RevisaoDaQuitacao, GeraUmaVezEGuardaOQueOOperadorMudou)
{
    const QStringList geradas{QStringLiteral("3070 C 100.00"), QStringLiteral("1102 D 100.00")};
    // any kind the window does not know is an ordinary settlement
    for (int tipo : {0, 5}) {
        SCOPED_TRACE(tipo);
        TEdicaoContabilizacao j(nullptr, tipo);
        j.DataSetQuitacao = &quitacao;
        j.CodConta = 1;
        EXPECT_FALSE(j.LancamentosGerados);
        j.RefazerLctos();
        EXPECT_TRUE(j.LancamentosGerados);
        EXPECT_EQ(Linhas(j), geradas);
    }

    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    // the operator changes the bank's account; the program asking again keeps it
    NaLinhaDebitada(j, "1101", 100.0);
    j.RefazerLctos();
    EXPECT_EQ(Linhas(j), (QStringList{QStringLiteral("3070 C 100.00"), QStringLiteral("1101 D 100.00")}));
    // "Recalcular lançamentos" builds them again
    emit j.lblRecalcular->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(Linhas(j), geradas);
    // values changed: emptied, and the next call builds them again
    NaLinhaDebitada(j, "1101", 100.0);
    j.LimparLancamentos();
    EXPECT_FALSE(j.LancamentosGerados);
    EXPECT_TRUE(Linhas(j).isEmpty());
    j.RefazerLctos();
    EXPECT_EQ(Linhas(j), geradas);
    // the window writes nothing
    EXPECT_EQ(PrimeiroValor(QStringLiteral("select count(*) from LCBA2")).toInt(), 0);

    // a generation that fails leaves the window as it was
    TEdicaoContabilizacao semLinha(nullptr, 0);
    EXPECT_THROW(semLinha.RefazerLctos(), EErro);
    EXPECT_FALSE(semLinha.LancamentosGerados);
}

// OK takes only lines that balance on accounts of the plan at the settlement's date.
TEST_F(RevisaoDaQuitacao, OkSoComLinhasQueFecham)
{
    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    const struct {
        const char *conta;
        double valor;
        bool aceita;
    } casos[] = {{"1102", 90.0, false}, {"9999", 100.0, false}, {"1102", 100.0, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        NaLinhaDebitada(j, c.conta, c.valor);
        j.setResult(QDialog::Rejected);
        j.btnOkClick();
        EXPECT_EQ(j.result() == QDialog::Accepted, c.aceita) << presenter.texts().join(u'\n').toStdString();
    }
}

// Enter outside the grid moves on instead of closing the window; on the OK button it presses it.
TEST_F(RevisaoDaQuitacao, EnterForaDaGradePassaAoProximoControle)
{
    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    j.show();
    j.lblRecalcular->setFocus();
    j.setResult(QDialog::Rejected);
    QTest::keyClick(&j, Qt::Key_Return);
    EXPECT_NE(j.result(), int(QDialog::Accepted));
    EXPECT_NE(j.focusWidget(), j.lblRecalcular);
    j.btnOk->setFocus();
    QTest::keyClick(&j, Qt::Key_Return);
    EXPECT_EQ(j.result(), int(QDialog::Accepted));
}

// The grid edits the side by its name and picks the account and the works from their lists: each
// cell opens the window's own control, and what is chosen there is what the line keeps.
TEST_F(RevisaoDaQuitacao, EditoresDaGrade)
{
    Adm(QString::fromUtf8("insert into Obra (\"Número\", Nome) values (7, 'Obra sete')"));
    // the session's lookups, working in the plan that holds the accounts
    CriarMDConsultas(false);
    ASSERT_NE(MDConsultas, nullptr);
    struct Liberar {
        ~Liberar() { LiberarMDConsultas(); }
    } liberar;
    MDConsultas->SelecionarPlanoDeContas(1);
    TEdicaoContabilizacao j(nullptr, 0);
    j.DataSetQuitacao = &quitacao;
    j.CodConta = 1;
    j.RefazerLctos();
    j.show();
    TGradeEdicao &g = *j.grdLcba2;
    const auto coluna = [&g](const char *campo) {
        const QStringList s = g.selected();
        for (int i = 0; i < s.size(); ++i)
            if (s[i].section(u'\t', 0, 0) == QString::fromUtf8(campo))
                return i;
        return -1;
    };
    const struct {
        const char *campo;
        QWidget *controle;
    } editores[] = {{"A02_CODCTA", j.cbxConta}, {"A02_D_C", j.cbxDC}, {"Obra", j.cbxObra}};
    for (const auto &e : editores) {
        SCOPED_TRACE(e.campo);
        const int c = coluna(e.campo);
        ASSERT_GE(c, 0);
        EXPECT_EQ(g.ControleDaColuna(c).controle, e.controle->objectName());
        EXPECT_TRUE(g.PodeEditarColuna(c));
    }
    EXPECT_EQ(j.cbxDC->Itens(), (QStringList{QString::fromUtf8("Débito\tD"), QString::fromUtf8("Crédito\tC")}));

    // the first line is the categories' credit: the operator makes it a debit by its name
    db::Dataset &l = j.qryLcba2;
    l.first();
    ASSERT_EQ(l.fieldByName(QStringLiteral("A02_D_C")).asString(), u"C");
    const auto editar = [&](const char *campo, const std::function<void()> &escolher) {
        const QModelIndex i = g.model()->index(0, coluna(campo));
        g.setCurrentIndex(i);
        g.edit(i);
        escolher();
        g.FecharEditor();
        if (l.isEditing())
            l.post();
    };
    editar("A02_D_C", [&] {
        EXPECT_EQ(j.cbxDC->parentWidget(), g.viewport());
        const int i = j.cbxDC->findText(QString::fromUtf8("Débito"));
        j.cbxDC->setCurrentIndex(i);
        emit j.cbxDC->activated(i);
    });
    EXPECT_EQ(l.fieldByName(QStringLiteral("A02_D_C")).asString(), u"D");

    // the account from the plan's list, its description beside it
    editar("A02_CODCTA", [&] {
        QStringList contas;
        for (int k = 0; k < j.cbxConta->count(); ++k)
            contas << j.cbxConta->itemData(k).toString().trimmed();
        contas.sort();
        EXPECT_EQ(contas, (QStringList{QStringLiteral("1101"), QStringLiteral("1102"), QStringLiteral("3070")}));
        const int i = j.cbxConta->findData(QStringLiteral("1101"));
        j.cbxConta->setCurrentIndex(i);
        emit j.cbxConta->activated(i);
    });
    EXPECT_EQ(l.fieldByName(QStringLiteral("A02_CODCTA")).asString().trimmed(), u"1101");
    EXPECT_EQ(l.fieldByName(QStringLiteral("Descta")).asString().trimmed(), u"Conta de teste");

    // the works by its number, its name shown
    editar("Obra", [&] {
        const int i = j.cbxObra->findData(7);
        j.cbxObra->setCurrentIndex(i);
        emit j.cbxObra->activated(i);
    });
    EXPECT_EQ(l.fieldByName(QStringLiteral("Obra")).asInteger(), 7);
    EXPECT_EQ(l.fieldByName(QStringLiteral("NomeObra")).asString(), u"Obra sete");
    // nothing is written by the window
    EXPECT_EQ(PrimeiroValor(QStringLiteral("select count(*) from LCBA2")).toInt(), 0);
}

TEST_F(RevisaoDaQuitacao, ColunasDoCentroDeCustoPeloParametro)
{
    for (const char *usar : {"S", "N", ""}) {
        SCOPED_TRACE(usar);
        Adm(QStringLiteral("update PEMPRESA set UsarCentroDeCustoNaCtb='%1'").arg(QString::fromLatin1(usar)));
        ModuloDados->ReabrirParametrosEmpresa();
        TEdicaoContabilizacao j(nullptr, 0);
        QStringList campos;
        for (const QString &c : j.grdLcba2->selected())
            campos << c.section(u'\t', 0, 0);
        const QStringList base{QStringLiteral("A02_CODCTA"), QStringLiteral("Descta"),     QStringLiteral("Obra"),
                               QStringLiteral("NomeObra"),   QStringLiteral("A02_D_C"),    QStringLiteral("A02_VALOR"),
                               QStringLiteral("A02_HISTOR"), QStringLiteral("A02_CODDOC")};
        const QStringList comCentro = base + QStringList{QStringLiteral("CONTACC"), QStringLiteral("DESCCC")};
        EXPECT_EQ(campos, *usar == 'S' ? comCentro : base);
    }
}

} // namespace revisao_teste
