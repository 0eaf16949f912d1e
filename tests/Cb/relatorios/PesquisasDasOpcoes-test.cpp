// The accounting reports' options window: each code with its lookup by name beside it, shown and
// hidden with its box, and the branch and the works sharing one row.
#include "Cb/relatorios/BalancetePorCadastro.h"
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "Cb/relatorios/Razonete.h"
#include "FixtureDosRelatoriosContabeis.h"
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

} // namespace relatorios_contabeis_teste
