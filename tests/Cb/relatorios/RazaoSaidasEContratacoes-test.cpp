// The ledger of exits and service contracting: an exit of an asset's material, a service for the
// asset (a generic product) and an entry split over two cost centres, each listed where its
// category's rule for the centre's code received a journal line of the document, with the
// item's value and IPI.
#include "Cb/relatorios/RazaoSaidasEContratacoes.h"
#include "FixtureDosRelatoriosContabeis.h"

namespace relatorios_contabeis_teste {

class SaidasEContratacoes : public RelatoriosContabeis {
protected:
    void SetUp() override
    {
        RelatoriosContabeis::SetUp();
        if (!ModuloDados)
            return;
        for (const char *sql : {
                 "insert into LCBA9 (CONTACC, A09_DESCST, CODCONT) values ('01', 'Frota', '101'), ('02', 'Obras', '102')",
                 "insert into EVENTO (CONTAEV, DESCEVENTO, CODCTA, CODCONT) values ('MAT', 'Material', '3???', '02')",
                 "insert into BENS (NUMBEM, DESRESBEM, CONTACC, [Contabilização]) values (900, 'Trator', '01', '11??????')",
                 "insert into REF (Numref, Ident, Tipo) values (10, 'Óleo', 'P'), (11, 'Revisão', 'G')",
                 "insert into FORNEC (FORNECEDOR, CODCTA) values (70, '2101')",
                 "insert into DOCREC (NUMINT, Tipo) values (500, 'Saída')",
                 // one item of the asset, one without an asset (not listed)
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, IPI, CategoriaIT, BEM) values (500, 10, 2, 15, 1.5, 'MAT', 900), "
                 "(500, 10, 1, 99, null, 'MAT', null)",
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR) values (600, 'Nota de Serviço', 70), (601, 'Entrada', 70)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, CategoriaIT, BEM) values (600, 11, 1, 50, 'MAT', 900), "
                 "(601, 10, 4, 10, 'MAT', null)",
                 "insert into DOCPAGCC (NUMDOC, CONTACC, CONTAEV, VALOR) values (601, '01', 'MAT', 20), (601, '02', 'MAT', 20)",
             })
            Executar(QString::fromUtf8(sql));
        const struct {
            int numero;
            const char *data, *chave;
            int documento;
        } cabecalhos[] = {{30, "2025-02-10", "ChaveDocrec", 500}, {31, "2025-02-12", "ChaveDocpag", 600}, {32, "2025-02-14", "ChaveDocpag", 601}};
        for (const auto &c : cabecalhos)
            Executar(QStringLiteral("insert into LCBA2Hdr (NUMLCT, Data, %1) values (:N, :Data, :Doc)").arg(QLatin1String(c.chave)),
                     {{"N", c.numero}, {"Data", QDateTime(Dia(c.data), QTime(0, 0))}, {"Doc", c.documento}});
        Executar(QStringLiteral("insert into LCBA2 (A02_NUMLCT, A02_CODCTA, A02_D_C, A02_VALOR, NUMPLC, CONTACC, A02_HISTOR) values "
                                "(30, '3101', 'D', 33, 2, '01', 'Saída'), (30, '1102', 'C', 33, 2, null, 'Saída'), "
                                "(31, '3101', 'D', 50, 2, '01', 'Serviço'), (31, '2101', 'C', 50, 2, null, 'Serviço'), "
                                "(32, '3101', 'D', 20, 2, '01', 'Entrada'), (32, '3102', 'D', 20, 2, '02', 'Entrada'), "
                                "(32, '2101', 'C', 40, 2, null, 'Entrada')"));
    }
    static QStringList Linhas(bool porCategoria, bool genericos, const char *filtro = "")
    {
        QStringList r;
        for (const TLinhaDaSaida &l :
             CalcularSaidasEContratacoes(ModuloDados->Empresa, QDate(2025, 2, 1), QDate(2025, 2, 28), QString::fromUtf8(filtro), porCategoria, genericos))
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(porCategoria ? l.Categoria : l.Conta).arg(l.Bem).arg(l.Numref).arg(l.Lancamento)
                     .arg(l.Valor, 0, 'f', 2).arg(l.ContraPartida).arg(l.SaldoDaConta, 0, 'f', 2);
        return r;
    }
};

TEST_F(SaidasEContratacoes, ItensPelaRegraDaCategoria)
{
    if (!ModuloDados)
        return;
    // by account, asset, product, date; the opening the account's at the day before the start
    EXPECT_EQ(Linhas(false, false), (QStringList{"3101|0|10|32|40.00|2101|-100.00", "3101|900|10|30|33.00|1102|-100.00",
                                                 "3101|900|11|31|50.00|2101|-100.00", "3102|0|10|32|40.00|2101|0.00"}));
    // by category: the generic product's service only when asked
    EXPECT_EQ(Linhas(true, false), (QStringList{"MAT|0|10|32|40.00|2101|-100.00", "MAT|0|10|32|40.00|2101|0.00", "MAT|900|10|30|33.00|1102|-100.00"}));
    EXPECT_EQ(Linhas(true, true).size(), 4);
    EXPECT_EQ(Linhas(false, false, "Bem: 900"), (QStringList{"3101|900|10|30|33.00|1102|-100.00", "3101|900|11|31|50.00|2101|-100.00"}));

    RegistrarRelatorios();
    TRazaoSaidasEContratacoes janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Razão - Saídas e contratações de serviço"));
    janela.edtDataini->setDate(QDate(2025, 2, 1));
    janela.edtDatafin->setDate(QDate(2025, 2, 28));
    for (QCheckBox *c : {janela.cbxData, janela.cbxHora, janela.cbxIdentificacao})
        c->setChecked(true);
    const QLocale local;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    {
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(janela.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        // the running balance moves by the item's value
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("mdtSaldo")), (QStringList{"60,00 CR", "27,00 CR", "23,00 DB*", "40,00 DB*"}));
    }
    janela.EncerrarTelaDeVisualizacao();
    testsupport::CompararComOEsperado(testsupport::ExportarTexto(janela), QStringLiteral("Cb/relatorios/golden/razao-saidas-e-contratacoes.txt"));
    ConferirPdfEPlanilhaComAPrevia(janela, {"mdtItem", "mdtContraPartida", "mdtDebito", "mdtCredito", "mdtSaldo"});

    TRazaoSaidasEContratacoes porCategoria(true);
    porCategoria.edtDataini->setDate(QDate(2025, 2, 1));
    porCategoria.edtDatafin->setDate(QDate(2025, 2, 28));
    for (const bool genericos : {false, true}) {
        porCategoria.cbxGenerico->setChecked(genericos);
        std::unique_ptr<TVisualizacaoDeRelatorio> tela(porCategoria.Visualizar());
        ASSERT_TRUE(tela) << presenter.texts().join(u'\n').toStdString();
        EXPECT_EQ(testsupport::textos(tela->Preparado(), QStringLiteral("ftrTotal")), QStringList{genericos ? QStringLiteral("163,00") : QStringLiteral("113,00")});
        porCategoria.EncerrarTelaDeVisualizacao();
    }
    ConferirPdfEPlanilhaComAPrevia(porCategoria, {"mdtItem", "mdtConta", "mdtValor", "ftrTotal"});
    QLocale::setDefault(local);
}

// The exits ledger's end date goes by its own name, and its stored value with it; a date stored
// under the common name before is still read, until the window keeps one under its own. The
// other ledgers keep the common name.
TEST_F(SaidasEContratacoes, DataFinalPeloNomeDaJanela)
{
    if (!ModuloDados)
        return;
    RegistrarRelatorios();
    EXPECT_EQ(TRazao().edtDatafin->objectName(), QStringLiteral("edtDatafin"));
    for (const bool porCategoria : {false, true}) {
        SCOPED_TRACE(porCategoria ? "por categoria" : "por conta");
        {
            TRazaoSaidasEContratacoes janela(porCategoria);
            EXPECT_EQ(janela.edtDatafin->objectName(), QStringLiteral("edtDatafim"));
            EXPECT_EQ(janela.findChild<QDateEdit *>(QStringLiteral("edtDatafim")), janela.edtDatafin);
            EXPECT_EQ(janela.lblDatafin->buddy(), janela.edtDatafin);
            // as an older program left it: the common name only
            janela.Memoria.storage()->deletePath(janela.Memoria.propertyPath(QStringLiteral("edtDatafim.Date")));
            janela.Memoria.writeText(QStringLiteral("edtDatafin.Date"), QStringLiteral("2025-01-31"));
            janela.Memoria.storage()->flush();
        }
        {
            TRazaoSaidasEContratacoes janela(porCategoria);
            EXPECT_EQ(janela.edtDatafin->date(), QDate(2025, 1, 31));
            janela.edtDatafin->setDate(QDate(2025, 2, 28));
            janela.GravarMemorias();
            EXPECT_EQ(janela.Memoria.readText(QStringLiteral("edtDatafim.Date")), QStringLiteral("2025-02-28"));
        }
        // its own name read first
        TRazaoSaidasEContratacoes janela(porCategoria);
        EXPECT_EQ(janela.edtDatafin->date(), QDate(2025, 2, 28));
    }
}

} // namespace relatorios_contabeis_teste
