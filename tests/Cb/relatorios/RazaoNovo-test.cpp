// The master-detail general ledger: the general ledger's figures, each account under its parent,
// the opening on a line of its own and blank at zero, the pages numbered from the one chosen.
#include "Cb/relatorios/RazaoNovo.h"
#include "FixtureDosRelatoriosContabeis.h"

namespace relatorios_contabeis_teste {

TEST_F(RelatoriosContabeis, RazaoNovoComOsNumerosDoRazao)
{
    if (!ModuloDados)
        return;
    TOpcoesContabeis o;
    o.Inicio = QDate(2025, 2, 1);
    o.Fim = QDate(2025, 3, 31);
    o.Filial = QStringLiteral("001");
    const TPeriodoContabil p = PeriodoContabil(o.Inicio, o.Fim);
    const std::vector<TContaDoRazao> razao = CalcularRazao(ModuloDados->Empresa, p, o);
    const std::vector<TContaDoRazaoNovo> novo = CalcularRazaoNovo(ModuloDados->Empresa, p, o);
    ASSERT_EQ(novo.size(), razao.size());
    QStringList superiores;
    for (size_t i = 0; i < novo.size(); ++i) {
        EXPECT_EQ(novo[i].Conta.Conta, razao[i].Conta);
        EXPECT_NEAR(novo[i].Conta.SaldoInicial, razao[i].SaldoInicial, 0.0000004);
        EXPECT_NEAR(novo[i].Conta.SaldoFinal(), razao[i].SaldoFinal(), 0.0000004);
        EXPECT_EQ(novo[i].Conta.Linhas.size(), razao[i].Linhas.size());
        superiores << novo[i].Conta.Conta + u'>' + novo[i].ContaSuperior + u' ' + novo[i].DescricaoSuperior;
    }
    EXPECT_EQ(superiores, (QStringList{"1101>11 Circulante", "1102>11 Circulante", "2101>21 Exigível", "3101>31 Receitas", "3102>31 Receitas"}));

    RegistrarRelatorios();
    // the company's parameters as the fixture set them: the branch is offered
    ModuloDados->ParametrosEmpresa.close();
    TRazaoNovo janela;
    EXPECT_FALSE(janela.edtFilial->isHidden());
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Razão"));
    EXPECT_TRUE(janela.edtSCP->isHidden());
    janela.edtDataini->setDate(o.Inicio);
    janela.edtDatafin->setDate(o.Fim);
    janela.edtFilial->setText(QStringLiteral("001"));
    janela.edtPaginaInicial->setValue(5);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // the branch's openings; 3102 has neither an opening nor a line: its header and a blank opening
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("bndSaldoValor")),
                  (QStringList{"600,00 DB", "200,00 DB", "700,00 CR", "100,00 CR", ""}));
        // an account without lines (1102, 3102) prints no empty line and no totals
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtLcto")), (QStringList{"5", "7", "5", "5", "7"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ftrDebitos")).size(), 3);
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{QString::fromUtf8("Página: 5")});
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao-novo.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"bndSaldoValor", "mdtLcto", "mdtDebito", "mdtCredito", "mdtSaldo", "ftrDebitos", "ftrCreditos"});
    QLocale::setDefault(local);
}

} // namespace relatorios_contabeis_teste
