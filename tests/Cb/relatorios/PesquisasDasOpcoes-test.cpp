// The accounting reports' options window: each code with its lookup by name beside it, shown and
// hidden with its box, and the branch and the works sharing one row.
#include "Cb/relatorios/BalanceteNovo.h"
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "Cb/relatorios/Balanco.h"
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "Cb/relatorios/RazaoPorCentroDeCusto.h"
#include "Cb/relatorios/Razonete.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "Repositorio/core/Datas.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"

#include <QLabel>
#include <QTest>

namespace relatorios_contabeis_teste {

class PesquisasDasOpcoes : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        ModuloDados->ParametrosEmpresa.close();
        Executar(QStringLiteral("insert into FILIAL (FILIAL, DESCFIL) values ('001', 'Matriz'), ('002', 'Filial Sul')"));
        Executar(QStringLiteral("insert into SCP (SCP, Nome) values (1, 'Parceria Norte')"));
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Ana Souza'), (8, 'Bruno Lima')"));
        Executar(QString::fromUtf8("insert into Obra ([Número], Nome, Filial) values (5, 'Ponte do rio', '001'), (6, 'Escola', '002'), "
                                   "(9, 'Galpão', '001'), (10, 'Sem filial', null)"));
    }
    static QStringList Itens(const TDBEdicaoPesquisa *p)
    {
        QStringList r;
        for (int i = 0; i < p->count(); ++i)
            r << p->itemText(i).trimmed();
        return r;
    }
    static void Digitar(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
    }
};

// A code typed shows its name, a code of no row none; the partnership 0 is "Sem SCP".
TEST_F(PesquisasDasOpcoes, CodigoDigitadoMostraONome)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    const struct {
        QLineEdit *codigo;
        TDBEdicaoPesquisa *pesquisa;
        const char *digitado, *nome;
    } casos[] = {
        {janela.edtFilial, janela.cbxFilial, "002", "Filial Sul"},
        {janela.edtNumcad, janela.cbxNumcad, "7", "Ana Souza"},
        {janela.edtSCP, janela.cbxSCP, "1", "Parceria Norte"},
        {janela.edtSCP, janela.cbxSCP, "0", "Sem SCP"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        Digitar(c.codigo, QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.codigo->text().trimmed(), QString::fromUtf8(c.digitado));
        EXPECT_EQ(c.pesquisa->currentText().trimmed(), QString::fromUtf8(c.nome));
    }
    const TOpcoesContabeis o = janela.OpcoesContabeis();
    EXPECT_EQ(o.Filial, QStringLiteral("002"));
    EXPECT_EQ(o.Cadastro, 7);
    EXPECT_EQ(o.SCP, std::optional<int>(0));
    // a code of no person shows no name
    Digitar(janela.edtNumcad, QStringLiteral("99"));
    EXPECT_TRUE(janela.cbxNumcad->currentText().trimmed().isEmpty()) << janela.cbxNumcad->currentText().toStdString();
}

// The account of the T-account and of the trial balance by person and cost centre: a code of the
// plan in force shows its description, a synthetic one none.
TEST_F(PesquisasDasOpcoes, ContaDoPlanoEmVigor)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TRazoneteConsulta razonete;
    TBalancetePorCadastroCC balancete;
    const struct {
        QWidget *janela;
        QLineEdit *codigo;
        TDBEdicaoPesquisa *pesquisa;
    } janelas[] = {{&razonete, razonete.edtConta, razonete.cbxConta}, {&balancete, balancete.edtCodcta, balancete.cbxCodctaD}};
    for (const auto &j : janelas) {
        SCOPED_TRACE(j.janela->windowTitle().toStdString());
        j.janela->show();
        QApplication::setActiveWindow(j.janela);
        for (const auto &[codigo, descricao] : {std::pair{"1102", "Bancos"}, std::pair{"11", ""}}) {
            Digitar(j.codigo, QString::fromUtf8(codigo));
            EXPECT_EQ(j.pesquisa->currentText().trimmed(), QString::fromUtf8(descricao)) << codigo;
        }
        j.janela->hide();
    }
}

// The works asks for a branch first; then the row shows the works and the branch is no condition,
// until the branch's label brings it back. A window without works hides its lookup too.
TEST_F(PesquisasDasOpcoes, FilialEObraNaMesmaLinha)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete janela;
    janela.show();
    EXPECT_FALSE(janela.edtFilial->isHidden());
    EXPECT_TRUE(janela.edtObra->isHidden());
    EXPECT_TRUE(janela.cbxObra->isHidden());
    QTest::mouseClick(janela.lblObra, Qt::LeftButton);
    EXPECT_EQ(presenter.texts(), QStringList{QString::fromUtf8("Você deve informar a filial antes de informar a obra")});
    EXPECT_TRUE(janela.edtObra->isHidden());
    janela.edtFilial->setText(QStringLiteral("001"));
    janela.edtObra->setText(QStringLiteral("5"));
    EXPECT_EQ(janela.OpcoesContabeis().Filial, QStringLiteral("001"));
    QTest::mouseClick(janela.lblObra, Qt::LeftButton);
    EXPECT_FALSE(janela.edtObra->isHidden());
    EXPECT_FALSE(janela.cbxObra->isHidden());
    EXPECT_TRUE(janela.edtFilial->isHidden());
    EXPECT_TRUE(janela.cbxFilial->isHidden());
    TOpcoesContabeis o = janela.OpcoesContabeis();
    EXPECT_TRUE(o.Filial.isEmpty());
    EXPECT_EQ(o.Obra, 5);
    // the works label is no link while its row is shown
    QTest::mouseClick(janela.lblObra, Qt::LeftButton);
    EXPECT_FALSE(janela.edtObra->isHidden());
    QTest::mouseClick(janela.lblFilial, Qt::LeftButton);
    EXPECT_FALSE(janela.edtFilial->isHidden());
    o = janela.OpcoesContabeis();
    EXPECT_EQ(o.Filial, QStringLiteral("001"));
    EXPECT_EQ(o.Obra, 5);

    TRazaoPorLancamentoBancario banco;
    for (QWidget *w : std::initializer_list<QWidget *>{banco.cbxObra, banco.cbxSCP})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_FALSE(banco.cbxFilial->isHidden());
}

// The options line names the branch and the person by their lookups' rows, in every report that
// prints it; a code of no row prints alone.
TEST_F(PesquisasDasOpcoes, LinhaDasOpcoesComOsNomes)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete balancete;
    TBalanceteNovo novo;
    TBalanco balanco;
    TRazaoPorCentro agrupado(TTipoDoRazaoPorCentro::ContaPorCentroDeCustoAgrupado);
    const QString periodo = TextoPeriodo(QDate(2025, 2, 1), QDate(2025, 2, 28));
    const QString data = QStringLiteral("Data: ") + QLocale().toString(QDate(2025, 2, 28), QLocale::ShortFormat);
    const struct {
        TRelatorioFrp *janela;
        QLineEdit *filial, *cadastro;
        QString depois;
        bool cadastroDepois;  // the person's line after the period's
    } janelas[] = {
        {&balancete, balancete.edtFilial, balancete.edtNumcad, periodo, false},
        {&novo, novo.edtFilial, novo.edtNumcad, periodo, false},
        {&balanco, balanco.edtFilial, balanco.edtNumcad, data, false},
        {&agrupado, nullptr, agrupado.edtNumcad, periodo, true},
    };
    balanco.edtData->setDate(QDate(2025, 2, 28));
    for (TRelatorioContabil *j : {static_cast<TRelatorioContabil *>(&balancete), static_cast<TRelatorioContabil *>(&novo),
                                  static_cast<TRelatorioContabil *>(&agrupado)}) {
        j->edtDataini->setDate(QDate(2025, 2, 1));
        j->edtDatafin->setDate(QDate(2025, 2, 28));
    }
    const struct {
        const char *filial, *cadastro, *linhaDaFilial, *linhaDoCadastro;
    } casos[] = {
        {"002", "7", "Filial: 002 Filial Sul", "Cadastro: 7 Ana Souza"},
        {"001", "99", "Filial: 001 Matriz", "Cadastro: 99"},
        {"", "", nullptr, nullptr},
    };
    for (const auto &j : janelas)
        for (const auto &c : casos) {
            SCOPED_TRACE(j.janela->objectName().toStdString() + " " + c.filial + "/" + c.cadastro);
            if (j.filial)
                j.filial->setText(QString::fromUtf8(c.filial));
            j.cadastro->setText(QString::fromUtf8(c.cadastro));
            QStringList esperado;
            if (j.filial && c.linhaDaFilial)
                esperado << QString::fromUtf8(c.linhaDaFilial);
            if (!j.cadastroDepois && c.linhaDoCadastro)
                esperado << QString::fromUtf8(c.linhaDoCadastro);
            esperado << j.depois;
            if (j.cadastroDepois && c.linhaDoCadastro)
                esperado << QString::fromUtf8(c.linhaDoCadastro);
            EXPECT_EQ(j.janela->DescricaoDasOpcoes().toStdString(), esperado.join(u'\n').toStdString());
        }
}

// The balance sheet's codes have their lookups as the other reports' have: the name shows for a
// code typed, and the lookup goes with its box.
TEST_F(PesquisasDasOpcoes, PesquisasDoBalanco)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalanco janela;
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(janela.cbxFilial && janela.cbxNumcad);
    Digitar(janela.edtFilial, QStringLiteral("002"));
    EXPECT_EQ(janela.cbxFilial->currentText().trimmed(), QStringLiteral("Filial Sul"));
    Digitar(janela.edtNumcad, QStringLiteral("8"));
    EXPECT_EQ(janela.cbxNumcad->currentText().trimmed(), QStringLiteral("Bruno Lima"));
    const TOpcoesDoBalanco o = janela.Opcoes();
    EXPECT_EQ(o.Filial, QStringLiteral("002"));
    EXPECT_EQ(o.Cadastro, 8);
    janela.hide();

    // without persons the person's box and its lookup are not offered
    Executar(QStringLiteral("update PEMPRESA set UsarCadastroNaCtb = 'N'"));
    ModuloDados->ParametrosEmpresa.close();
    TBalanco semCadastro;
    semCadastro.show();
    EXPECT_TRUE(semCadastro.cbxNumcad->isHidden());
    EXPECT_FALSE(semCadastro.cbxFilial->isHidden());
}

// The works offered are those of the branch typed, following each change of it; without a branch
// there are none.
TEST_F(PesquisasDasOpcoes, ObrasDaFilialEscolhida)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    TBalancete balancete;
    TBalanceteNovo novo;
    for (TRelatorioContabil *j : {static_cast<TRelatorioContabil *>(&balancete), static_cast<TRelatorioContabil *>(&novo)}) {
        SCOPED_TRACE(j->objectName().toStdString());
        EXPECT_EQ(Itens(j->cbxObra), QStringList{});
        j->edtFilial->setText(QStringLiteral("001"));
        EXPECT_EQ(Itens(j->cbxObra), (QStringList{QString::fromUtf8("Galpão"), QStringLiteral("Ponte do rio")}));
        j->edtObra->setText(QStringLiteral("5"));
        EXPECT_EQ(j->cbxObra->currentText().trimmed(), QStringLiteral("Ponte do rio"));
        j->edtFilial->setText(QStringLiteral("002"));
        EXPECT_EQ(Itens(j->cbxObra), QStringList{QStringLiteral("Escola")});
        // the works typed stays, though no longer of the list
        EXPECT_EQ(j->edtObra->text(), QStringLiteral("5"));
        EXPECT_TRUE(j->cbxObra->currentText().trimmed().isEmpty()) << j->cbxObra->currentText().toStdString();
        j->edtObra->setText(QStringLiteral("6"));
        EXPECT_EQ(j->cbxObra->currentText().trimmed(), QStringLiteral("Escola"));
        j->edtFilial->setText(QStringLiteral("001"));
        EXPECT_EQ(j->edtObra->text(), QStringLiteral("6"));
        EXPECT_TRUE(j->cbxObra->currentText().trimmed().isEmpty()) << j->cbxObra->currentText().toStdString();
        j->edtFilial->setText(QString());
        EXPECT_EQ(Itens(j->cbxObra), QStringList{});
    }
}

// Without persons in the company's accounting the works has its own row for good, under a plain
// label, and the branch takes the person's row; both are conditions at once.
TEST_F(PesquisasDasOpcoes, ObraEmLinhaPropriaSemCadastro)
{
    if (!ModuloDados)
        return;
    Executar(QStringLiteral("update PEMPRESA set UsarCadastroNaCtb = 'N'"));
    ModuloDados->ParametrosEmpresa.close();
    RegistrarRelatorios();
    TBalancete balancete;
    TBalanceteNovo novo;
    for (TRelatorioContabil *j : {static_cast<TRelatorioContabil *>(&balancete), static_cast<TRelatorioContabil *>(&novo)}) {
        SCOPED_TRACE(j->objectName().toStdString());
        j->show();
        QApplication::processEvents();
        EXPECT_TRUE(j->edtNumcad->isHidden());
        EXPECT_TRUE(j->cbxNumcad->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{j->lblFilial, j->edtFilial, j->cbxFilial, j->lblObra, j->edtObra, j->cbxObra})
            EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
        EXPECT_FALSE(j->lblObra->font().underline());
        EXPECT_FALSE(j->lblFilial->font().underline());
        // the works' label asks nothing and swaps nothing
        QTest::mouseClick(j->lblObra, Qt::LeftButton);
        EXPECT_EQ(presenter.texts(), QStringList{});
        EXPECT_TRUE(j->edtFilial->isVisible());
        const auto meio = [j](QWidget *w) { return w->mapTo(j, w->rect().center()).y(); };
        // the branch on the first row of the codes (the person's, beside the partnership), the works under it
        if (!j->lblSCP->isHidden())
            EXPECT_NEAR(meio(j->lblFilial), meio(j->lblSCP), 4);
        EXPECT_LT(meio(j->lblObra), meio(j->cbxSoMovimento));
        EXPECT_GT(meio(j->lblObra), meio(j->lblFilial) + 4);
        EXPECT_NEAR(meio(j->edtObra), meio(j->lblObra), 4);
        QApplication::setActiveWindow(j);
        Digitar(j->edtFilial, QStringLiteral("001"));
        Digitar(j->edtObra, QStringLiteral("9"));
        EXPECT_EQ(j->cbxObra->currentText().trimmed(), QString::fromUtf8("Galpão"));
        const TOpcoesContabeis o = j->OpcoesContabeis();
        EXPECT_EQ(o.Filial, QStringLiteral("001"));
        EXPECT_EQ(o.Obra, 9);
        j->hide();
    }
}

} // namespace relatorios_contabeis_teste
