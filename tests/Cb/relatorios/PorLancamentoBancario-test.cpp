// The accounting of the bank movement: the ledger, the general journal and the journal query over
// the entries a bank entry made, against the fixture's lines and the journal's own ledger.
#include "Cb/relatorios/PorLancamentoBancario.h"
#include "Cb/relatorios/DiarioConsulta.h"
#include "FixtureDosRelatoriosContabeis.h"
#include "Repositorio/core/Personalizacao.h"
#include "platform/settings/Storage.h"
#include "platform/ui/DatasetGrid.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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
        // the header names the parent account as the general ledger's does
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdContaSintetica")), (QStringList{"1.1", "1.1", "2.1", "3.1"}));
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ghdContaSinteticaDescricao")),
                  (QStringList{"Circulante", "Circulante", QString::fromUtf8("Exigível"), "Receitas"}));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao-por-lancamento-bancario.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"ghdContaSintetica", "ghdContaSinteticaDescricao", "mdtNumero", "mdtDebito", "mdtCredito",
                                            "mdtSaldo", "grpDebitos", "grpCreditos"});
    QLocale::setDefault(local);
}

// The general journal by bank entry: any period, empty dates the whole view, lines in entry order;
// the official one without the number column; its pages always "Página", also where the general
// journal numbers sheets.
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
    {
        struct TDesliga {
            ~TDesliga() { DefinirPersonalizacaoCliente(21, false); }
        } desliga;
        DefinirPersonalizacaoCliente(21, true);
        janela.edtPaginaInicial->setValue(7);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ctdPagina")), QStringList{QString::fromUtf8("Página 7")});
        janela.EncerrarTelaDeVisualizacao();
        janela.edtPaginaInicial->setValue(1);
    }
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
    // "Conta" through the mask of the line's plan; the plan's bare code stays out of the grid
    QStringList contas;
    for (d.first(); !d.eof(); d.next())
        contas << d.fieldByName(QStringLiteral("Conta")).asString();
    EXPECT_EQ(contas, (QStringList{"1.1.02", "1.1.01", "3.1.01", "1.1.02"}));
    QStringList titulos;
    for (int c = 0; c < consulta.grdBase->horizontalHeader()->count(); ++c)
        if (!consulta.grdBase->horizontalHeader()->isSectionHidden(c) && consulta.grdBase->fieldAtColumn(c))
            titulos << consulta.grdBase->fieldAtColumn(c)->fieldName();
    EXPECT_EQ(titulos.mid(0, 4), (QStringList{"Data", "NUMLCT", "Conta", "A01_DESCTA"}));
    EXPECT_FALSE(titulos.contains(QStringLiteral("A02_CODCTA")));
    EXPECT_FALSE(titulos.contains(QStringLiteral("Mascara")));
    // the panel as the journal query's: "Mostrar diário entre" … "e"
    QStringList rotulos;
    for (const QLabel *l : consulta.findChildren<QLabel *>())
        if (l->isVisibleTo(&consulta))
            rotulos << l->text();
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8("Mostrar diário entre"))) << rotulos.join(u'|').toStdString();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("e"))) << rotulos.join(u'|').toStdString();
    EXPECT_FALSE(rotulos.contains(QString::fromUtf8("Período:")));
}

// The two journal queries keep their grid's columns per user, each under its own name below the
// product's key: a width and a column moved come back at the next opening and after a query; a
// column the stored layout does not know (one the program added since) still shows.
TEST_F(PorLancamentoBancario, ConsultasDoDiarioGuardamAsColunas)
{
    if (!ModuloDados)
        return;
    const auto coluna = [](const TConsulta &j, const char *campo) {
        for (int c = 0; c < j.grdBase->horizontalHeader()->count(); ++c)
            if (j.grdBase->fieldAtColumn(c) && j.grdBase->fieldAtColumn(c)->fieldName() == QString::fromUtf8(campo))
                return c;
        return -1;
    };
    const struct {
        const char *chave;
        std::function<std::unique_ptr<TConsulta>()> abrir;
        std::function<void(TConsulta &)> consultar;
    } janelas[] = {
        {"DiarioConsulta", [] { return std::unique_ptr<TConsulta>(new TDiarioConsulta); },
         [](TConsulta &j) {
             auto &d = static_cast<TDiarioConsulta &>(j);
             d.edtDataini->setDate(QDate(2025, 2, 1));
             d.edtDatafin->setDate(QDate(2025, 2, 28));
             d.btnConsultar->click();
         }},
        {"DiarioConsultaPorLancamentoBancario", [] { return std::unique_ptr<TConsulta>(new TDiarioConsultaPorLancamentoBancario); },
         [](TConsulta &j) {
             auto &d = static_cast<TDiarioConsultaPorLancamentoBancario &>(j);
             d.edtDataini->setDate(QDate(2025, 2, 1));
             d.edtDatafin->setDate(QDate(2025, 2, 28));
             d.btnConsultar->click();
         }},
    };
    const char *const nova = "Número do lançamento bancário";
    // a storage of its own each time: what a window wrote is read as the next one reads it
    const auto apagar = [](const QString &caminho) {
        settings::RegistryStorage registro;
        registro.deletePath(caminho);
        registro.flush();
    };
    for (const auto &j : janelas) {
        SCOPED_TRACE(j.chave);
        const QString chave = QLatin1String(j.chave);
        apagar(chave);
        int larguraDaNova = 0;
        {
            std::unique_ptr<TConsulta> janela = j.abrir();
            EXPECT_EQ(janela->objectName(), chave);
            const int historico = coluna(*janela, "A02_HISTOR"), valor = coluna(*janela, "A02_VALOR");
            ASSERT_GE(historico, 0);
            ASSERT_GE(valor, 0);
            ASSERT_GE(coluna(*janela, nova), 0);
            larguraDaNova = janela->grdBase->columnWidth(coluna(*janela, nova));
            janela->grdBase->setColumnWidth(historico, 77);
            QHeaderView *h = janela->grdBase->horizontalHeader();
            h->moveSection(h->visualIndex(valor), 0);
        }
        EXPECT_EQ(settings::RegistryStorage().readInteger(chave + QStringLiteral("\\A02_HISTOR\\Width"), -1), 77);
        // the layout as an older program left it, without the newest column
        apagar(chave + u'\\' + QString::fromUtf8(nova));
        {
            std::unique_ptr<TConsulta> janela = j.abrir();
            QHeaderView *h = janela->grdBase->horizontalHeader();
            EXPECT_EQ(janela->grdBase->columnWidth(coluna(*janela, "A02_HISTOR")), 77);
            EXPECT_EQ(h->visualIndex(coluna(*janela, "A02_VALOR")), 0);
            const int c = coluna(*janela, nova);
            ASSERT_GE(c, 0);
            EXPECT_FALSE(h->isSectionHidden(c));
            EXPECT_EQ(janela->grdBase->columnWidth(c), larguraDaNova);
            j.consultar(*janela);
            EXPECT_FALSE(janela->qryBase.isEmpty());
            EXPECT_EQ(janela->grdBase->columnWidth(coluna(*janela, "A02_HISTOR")), 77);
            EXPECT_EQ(h->visualIndex(coluna(*janela, "A02_VALOR")), 0);
        }
        // kept again on closing, the new column with the rest
        EXPECT_GE(settings::RegistryStorage().readInteger(chave + u'\\' + QString::fromUtf8(nova) + QStringLiteral("\\Index"), -1), 0);
        apagar(chave);
    }
}

} // namespace relatorios_contabeis_teste
