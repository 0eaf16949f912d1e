// "Contabilização", the posting-rule dialog, headless over a real field of a company: a stored rule
// opens in the option of its form, an expression is tested with every offered variable bound to
// "X" and written back only when it gives text, and each host offers its own options and
// variables.
#include "Cb/Contabilizacao.h"
#include "Cb/motor/Tabelas.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/Modal.h"
#include "support/ModuloConectado.h"

#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace regra_teste {

// An edit's text as the operator reads it: a masked edit left blank shows only the mask's
// separators.
std::string Mostrada(const QLineEdit *e)
{
    const QString t = e->text();
    return QString(t).remove(u'.').isEmpty() ? std::string() : t.toStdString();
}

class DialogoDaRegra : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into EVENTO (CONTAEV, CODCTA) values ('A', null)"));
        categoria.setConnection(&ModuloDados->Empresa);
        categoria.setSql(QStringLiteral("select * from EVENTO where CONTAEV='A'"));
        categoria.open();
    }
    void TearDown() override
    {
        categoria.close();
        ModuloConectado::TearDown();
    }
    db::Field &Regra() { return categoria.fieldByName(QStringLiteral("CODCTA")); }
    void Guardar(const QString &regra)
    {
        categoria.edit();
        Regra().setValue(regra.isEmpty() ? QVariant() : QVariant(regra));
        categoria.post();
    }
    db::Dataset categoria{QStringLiteral("EVENTO")};
};

TEST_F(DialogoDaRegra, AbreNaOpcaoDaRegraGuardada)
{
    const struct {
        const char *guardada;
        int opcao;
        const char *conta, *mascara, *expressao;
    } casos[] = {
        {"", TContabilizacao::opConta, "", "", ""},
        {"1.1.01", TContabilizacao::opConta, "1.1.01", "", ""},
        {"3.1.??.001", TContabilizacao::opMascara, "", "3.1.??.001", ""},
        // the brackets stay in the edit
        {"[CentroCusto + '1']", TContabilizacao::opExpressao, "", "", "[CentroCusto + '1']"},
        // as the engine posts them: a blank before the bracket is no expression, one after is
        {" [CentroCusto]", TContabilizacao::opConta, "[CentroCusto]", "", ""},
        {" [CentroCusto?]", TContabilizacao::opMascara, "", "[CentroCusto?]", ""},
        {"[CentroCusto]  ", TContabilizacao::opExpressao, "", "", "[CentroCusto]"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardada);
        Guardar(QString::fromUtf8(c.guardada));
        TContabilizacao d;
        d.CarregarRegra(&Regra());
        EXPECT_EQ(d.OpcaoEscolhida(), c.opcao);
        EXPECT_EQ(Mostrada(d.edtConta), c.conta);
        EXPECT_EQ(Mostrada(d.edtMacro), c.mascara);
        EXPECT_EQ(d.edtExpressao->text(), QString::fromUtf8(c.expressao));
    }
    EXPECT_EQ(TContabilizacao().rbtConta->text(), QStringLiteral("Usar a conta abaixo"));
    EXPECT_EQ(TContabilizacao().rbtExpressao->text(), QStringLiteral("Usar a expressão"));
    // one option a form of the engine's table, in its order, with its caption
    TContabilizacao d;
    const QRadioButton *opcoes[] = {d.rbtConta, d.rbtMacro, d.rbtExpressao};
    for (const ctb::TDescricaoDaForma &f : ctb::kFormasDeRegra)
        EXPECT_EQ(opcoes[int(f.forma)]->text(), QString::fromUtf8(f.legenda)) << f.nome;
    // the names the operator's scripts and hosts find the components by
    const std::pair<const char *, QWidget *> nomes[] = {{"rbtConta", d.rbtConta}, {"edtConta", d.edtConta}, {"rbtMacro", d.rbtMacro},
                                                        {"edtMacro", d.edtMacro}, {"rbtExpressao", d.rbtExpressao},
                                                        {"edtExpressao", d.edtExpressao}, {"lstVariaveis", d.lstVariaveis},
                                                        {"btnOk", d.btnOk}, {"btnCancelar", d.btnCancelar}};
    for (const auto &[nome, controle] : nomes)
        EXPECT_EQ(d.findChild<QWidget *>(QString::fromLatin1(nome)), controle) << nome;
}

// The expression is tested with every variable the host offers bound to "X"; only text is a rule.
TEST_F(DialogoDaRegra, ExpressaoSoQuandoDaTexto)
{
    const struct {
        const char *digitada;
        const char *gravada; // null: refused, the field as it was
    } casos[] = {
        {"CentroCusto + '01'", "[CentroCusto + '01']"},
        {"[Código + '9']", "[Código + '9']"},
        {"1 + 2", nullptr},
        {"CentroCusto +", nullptr},
        {"   ", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitada);
        Guardar(QStringLiteral("1.1.01"));
        TContabilizacao d;
        d.CarregarRegra(&Regra());
        for (const auto &[nome, descricao] : RegraDoHost("TEdicaoCategoria").Variaveis)
            d.AdicionarVariavel(QString::fromUtf8(nome), QString::fromUtf8(descricao));
        d.rbtExpressao->setChecked(true);
        d.edtExpressao->setText(QString::fromUtf8(c.digitada));
        const size_t antes = presenter.shown.size();
        EXPECT_EQ(d.ValidarRegra(), c.gravada != nullptr);
        EXPECT_EQ(Regra().asString(), c.gravada ? QString::fromUtf8(c.gravada) : QStringLiteral("1.1.01"));
        EXPECT_EQ(presenter.shown.size(), antes + (c.gravada ? 0 : 1));
        if (categoria.isEditing())
            categoria.cancel();
    }
    // with no option chosen nothing is written
    TContabilizacao semRegra;
    EXPECT_EQ(semRegra.OpcaoEscolhida(), -1);
    EXPECT_TRUE(semRegra.ValidarRegra());
}

// Each host as the table says; a host without the expression option still opens, tests and
// writes back an expression stored earlier; a cancel writes nothing.
TEST_F(DialogoDaRegra, CadaJanelaComSuasOpcoes)
{
    const struct {
        const char *host;
        bool conta, mascara, expressao;
        int variaveis;
    } casos[] = {
        {"TEdicaoCadastro", true, true, false, 0},   {"TEdicaoCategoria", true, true, true, 2}, {"TEdicaoContaCorrente", true, false, false, 0},
        {"TEdicaoProduto", true, true, true, 2},     {"TEdicaoBens", true, true, true, 2},      {"TOpcoesSF", true, false, false, 0},
    };
    ASSERT_EQ(RegrasDosHosts().size(), std::size(casos));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.host);
        Guardar(QStringLiteral("['4.' + '1']"));
        int vezes = 0;
        ui::ScopedModalRunner executor([&](QWidget *w) {
            auto *d = qobject_cast<TContabilizacao *>(w);
            if (!d)
                return int(ui::ModalResult::Cancel);
            ++vezes;
            EXPECT_EQ(d->rbtConta->isEnabled(), c.conta);
            EXPECT_EQ(d->rbtMacro->isEnabled(), c.mascara);
            EXPECT_EQ(d->rbtExpressao->isEnabled(), c.expressao);
            EXPECT_EQ(d->lstVariaveis->topLevelItemCount(), c.variaveis);
            EXPECT_EQ(d->OpcaoEscolhida(), TContabilizacao::opExpressao);
            d->btnOk->click();
            return ui::modalResult(d);
        });
        EXPECT_TRUE(EditarRegraDeContabilizacao(Regra(), RegraDoHost(c.host)));
        EXPECT_EQ(vezes, 1);
        EXPECT_EQ(Regra().asString(), QStringLiteral("['4.' + '1']"));
        categoria.post();
    }
    // Cancel
    Guardar(QStringLiteral("1.1.01"));
    ui::ScopedModalRunner cancela([](QWidget *w) {
        if (auto *d = qobject_cast<TContabilizacao *>(w)) {
            d->edtConta->setText(QStringLiteral("9.9"));
            d->btnCancelar->click();
            return ui::modalResult(d);
        }
        return int(ui::ModalResult::Cancel);
    });
    EXPECT_FALSE(EditarRegraDeContabilizacao(Regra(), RegraDoHost("TEdicaoCategoria")));
    EXPECT_EQ(Regra().asString(), QStringLiteral("1.1.01"));
    EXPECT_NE(categoria.state(), db::DatasetState::Edit);
}

// The account and mask edits show the chart's mask. A rule is written in the form the company's
// chart keeps its codes (new companies without separators, old ones with them); a rule stored in
// the other form reads the same, and is written back as it was unless the operator changes it;
// one that does not fit the mask is shown and kept as typed.
TEST_F(DialogoDaRegra, MascaraDoPlanoNaContaENaMascara)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set MASCPCONTA='X.X.XX'"));
    ModuloDados->ReabrirParametrosEmpresa();
    ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2000-01-01', null)"));
    const struct {
        bool comPontos; // the chart's codes
        const char *guardada;
        int opcao;
        const char *mostrada; // the edit's text as shown
        const char *digitada; // null: OK on the rule as loaded
        const char *gravada;
    } casos[] = {
        {false, "", TContabilizacao::opConta, "", "1101", "1101"},
        {false, "1101", TContabilizacao::opConta, "1.1.01", nullptr, "1101"},
        {false, "1.1.01", TContabilizacao::opConta, "1.1.01", nullptr, "1.1.01"},
        {false, "1.1.01", TContabilizacao::opConta, "1.1.01", "1102", "1102"},
        {false, "", TContabilizacao::opConta, "", "11", "11"},
        {false, "", TContabilizacao::opMascara, "", "3??", "3??"},
        {false, "3?01", TContabilizacao::opMascara, "3.?.01", "3?0?", "3?0?"},
        {true, "", TContabilizacao::opConta, "", "1101", "1.1.01"},
        {true, "", TContabilizacao::opConta, "", "11", "1.1"},
        {true, "1101", TContabilizacao::opConta, "1.1.01", nullptr, "1101"},
        {true, "1.1.01", TContabilizacao::opConta, "1.1.01", "1102", "1.1.02"},
        {true, "", TContabilizacao::opMascara, "", "3??", "3.?.?"},
        // longer than the mask: shown and kept as typed
        {false, "3.1.??.001", TContabilizacao::opMascara, "3.1.??.001", nullptr, "3.1.??.001"},
        {false, "1.1.01.999", TContabilizacao::opConta, "1.1.01.999", nullptr, "1.1.01.999"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << (c.comPontos ? "dotted chart, " : "chart without dots, ") << "stored '" << c.guardada << "'"
                                        << (c.digitada ? ", typed " : "") << (c.digitada ? c.digitada : ""));
        ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from LCBA1"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) "
                                                       "values (1, '%1', 'Caixa', 'D', 'A')")
                                            .arg(c.comPontos ? QStringLiteral("1.1.01") : QStringLiteral("1101")));
        Guardar(QString::fromUtf8(c.guardada));
        TContabilizacao d;
        d.CarregarRegra(&Regra());
        QLineEdit *edicao = c.opcao == TContabilizacao::opConta ? d.edtConta : d.edtMacro;
        EXPECT_EQ(Mostrada(edicao), c.mostrada);
        if (c.digitada) {
            edicao->setFocus();
            edicao->selectAll();
            QTest::keyClick(edicao, Qt::Key_Delete);
            edicao->home(false);
            QTest::keyClicks(edicao, QString::fromUtf8(c.digitada));
        }
        EXPECT_EQ(d.OpcaoEscolhida(), c.opcao);
        ASSERT_TRUE(d.ValidarRegra());
        EXPECT_EQ(Regra().asString().trimmed().toStdString(), c.gravada);
        categoria.post();
    }
}

} // namespace regra_teste
