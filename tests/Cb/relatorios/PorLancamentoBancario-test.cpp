// The accounting of the bank movement: the ledger, the general journal and the journal query over
// the entries a bank entry made, against the fixture's lines and the journal's own ledger.
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "FixtureDosRelatoriosContabeis.h"

#include <QCheckBox>
#include <QRadioButton>

namespace relatorios_contabeis_teste {

class PorLancamentoBancario : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        // a second bank entry of 0,40 without a branch
        Executar(QStringLiteral("insert into DIARIO (NUMLAN, DATALAN, CODCONTA, CODDOC, D_C, VALOR, HISTORICO) values "
                                "(42, :Data, 1, 'TAR', 'S', 0.40, 'Tarifa')"),
                 {{"Data", QDateTime(QDate(2025, 2, 20), QTime(0, 0))}});
        Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, ChaveDiario) values (9, :Data, 42)"), {{"Data", QDateTime(QDate(2025, 2, 20), QTime(0, 0))}});
        Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, A02_HISTOR) values "
                                "(9, '3101', 'D', 0.40, 2, 'Tarifa'), (9, '1102', 'C', 0.40, 2, 'Tarifa')"));
    }
};

// The ledger by bank entry: the journal's openings, only the bank entries' lines (0,40 among them,
// and the one without a branch), each moving the running balance.
TEST_F(PorLancamentoBancario, RazaoComAsAberturasDoDiario)
{
    if (!ModuloDados)
        return;
    TOpcoesContabeis o;
    o.Inicio = QDate(2025, 2, 1);
    o.Fim = QDate(2025, 2, 28);
    const TPeriodoContabil p = PeriodoContabil(o.Inicio, o.Fim);
    const std::vector<TContaDoRazao> diario = CalcularRazao(ModuloDados->Empresa, p, o);
    const std::vector<TContaDoRazao> banco = CalcularRazao(ModuloDados->Empresa, p, o, true);
    ASSERT_EQ(banco.size(), diario.size());
    QStringList linhas;
    for (size_t i = 0; i < banco.size(); ++i) {
        EXPECT_EQ(banco[i].Conta, diario[i].Conta);
        EXPECT_NEAR(banco[i].SaldoInicial, diario[i].SaldoInicial, 0.0000004) << banco[i].Conta.toStdString();
        for (const TLinhaDoRazao &l : banco[i].Linhas)
            linhas << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(banco[i].Conta).arg(l.Lancamento).arg(l.Lado).arg(l.Valor, 0, 'f', 2).arg(l.Saldo, 0, 'f', 2).arg(l.Historico);
    }
    // 1101 opens at 600, 1102 at 140, 3101 at -100: the journal's; entries 6 and 9 only
    EXPECT_EQ(linhas, (QStringList{"1101|6|C|30.25|569.75|Histórico", "1102|6|D|30.25|170.25|Histórico", "1102|9|C|0.40|169.85|Tarifa",
                                   "3101|9|D|0.40|-99.60|Tarifa"}));
    // a branch narrows both the lines and the openings
    o.Filial = QStringLiteral("003");
    QStringList daFilial;
    for (const TContaDoRazao &c : CalcularRazao(ModuloDados->Empresa, p, o, true))
        for (const TLinhaDoRazao &l : c.Linhas)
            daFilial << c.Conta + u'|' + QString::number(l.Lancamento);
    EXPECT_EQ(daFilial, (QStringList{"1101|6", "1102|6"}));

    RegistrarRelatorios();
    TRazaoPorLancamentoBancario janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Razão por lançamento bancário"));
    EXPECT_TRUE(janela.edtSCP->isHidden());
    EXPECT_TRUE(janela.edtObra->isHidden());
    janela.edtDataini->setDate(QDate(2024, 12, 31));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    EXPECT_EQ(Mensagem([&] { janela.Visualizar(); }).toStdString(),
              "Data inicial do período deve ser maior que a data do fechamento dos saldos contábeis que é 31/12/2024");
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.cbxSoMovimento->setChecked(true);
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // "só contas com movimento" keeps the account moved in February by other entries alone: its
        // opening and no line
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtNumero")), (QStringList{"", "6", "", "6", "9", "", "", "9"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")),
                  (QStringList{"600,00", "569,75", "140,00", "170,25", "169,85", "640,00", "100,00", "99,60"}));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao-por-lancamento-bancario.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"mdtNumero", "mdtDebito", "mdtCredito", "mdtSaldo", "grpDebitos", "grpCreditos"});
    QLocale::setDefault(local);
}

// The general journal by bank entry: any period, empty dates the whole view, lines in entry order;
// the official one without the number column.
TEST_F(PorLancamentoBancario, DiarioGeralEConsulta)
{
    if (!ModuloDados)
        return;
    const TDiarioGeralCalculado todo = CalcularDiarioGeral(ModuloDados->Empresa, {}, {}, false, TFonteDoDiario::PorLancamentoBancario);
    QStringList linhas;
    for (const TDiaDoDiario &d : todo.Dias)
        for (const TLancamentoDoDiario &l : d.Lancamentos)
            for (const TLinhaDoDiario &x : l.Linhas)
                linhas << QStringLiteral("%1|%2|%3|%4").arg(x.Lancamento).arg(x.Conta, x.Lado).arg(x.Debito + x.Credito, 0, 'f', 2);
    EXPECT_EQ(linhas, (QStringList{"6|1.1.02|D|30.25", "6|1.1.01|C|30.25", "9|3.1.01|D|0.40", "9|1.1.02|C|0.40"}));
    EXPECT_NEAR(todo.Debitos, 30.65, 0.0000004);
    EXPECT_NEAR(todo.Creditos, 30.65, 0.0000004);

    RegistrarRelatorios();
    TDiarioGeralPorLancamentoBancario janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Diário geral por lançamento bancário"));
    EXPECT_EQ(janela.edtTitulo->toPlainText(), janela.windowTitle());
    // a start on the opening-balance date is no refusal here
    janela.edtDataini->setDate(QDate(2024, 12, 31));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    for (const bool oficial : {false, true}) {
        (oficial ? janela.rbtOficial : janela.rbtSimples)->setChecked(true);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        const QStringList numeros = testsupport::textos(tela->Preparado(), QStringLiteral("detNumlan"));
        EXPECT_EQ(numeros.isEmpty(), oficial) << numeros.join(u',').toStdString();
        janela.EncerrarTelaDeVisualizacao();
    }
    for (const bool oficial : {false, true}) {
        SCOPED_TRACE(oficial ? "Oficial" : "Simples");
        (oficial ? janela.rbtOficial : janela.rbtSimples)->setChecked(true);
        ConferirPdfEPlanilhaComAPrevia(janela, oficial ? QStringList{"detConta", "detDebito", "detCredito"}
                                                       : QStringList{"detConta", "detDebito", "detCredito", "detNumlan"});
    }

    // the query: the month before the plan starts opens on the plan's first day
    TDiarioConsultaPorLancamentoBancario consulta;
    EXPECT_EQ(consulta.windowTitle(), QString::fromUtf8("Diário: Consulta por lançamento bancário"));
    consulta.edtDataini->setDate(QDate(2025, 2, 1));
    consulta.edtDatafin->setDate(QDate(2025, 2, 28));
    consulta.btnConsultar->click();
    QStringList vistas;
    db::Dataset &d = consulta.qryBase;
    for (d.first(); !d.eof(); d.next())
        vistas << d.fieldByName(QStringLiteral("NUMLCT")).asString() + u'|' + d.fieldByName(QStringLiteral("A02_CODCTA")).asString().trimmed() + u'|'
                      + d.fieldByName(QString::fromUtf8("Número do lançamento bancário")).asString();
    EXPECT_EQ(vistas, (QStringList{"6|1102|41", "6|1101|41", "9|3101|42", "9|1102|42"}));
    EXPECT_EQ(d.fieldByName(QStringLiteral("A02_CODDOC")).displayLabel(), QString::fromUtf8("Observação"));
}

} // namespace relatorios_contabeis_teste
