// The romaneio print on a real company: what waits ("I") is printed and becomes "J" only on Yes
// after a job that printed; "Não", a failed job, a reprint and a stored model without
// "detRomaneio" change nothing. Its PDF text is
// stored: the split, each item's ad valorem and the value of the item's document (0 without one,
// listed first).
#include "CTE/frete/impressao/ImpressaoRomaneio.h"
#include "platform/db/Connection.h"
#include "platform/db/NamedValues.h"
#include "support/ExportacaoDeTexto.h"
#include "support/ModeloGuardado.h"
#include "support/PreviaPdfEPlanilha.h"
#include "platform/report/Band.h"
#include "platform/report/Page.h"
#include "support/ModuloConectado.h"

#include <QCheckBox>

namespace {

class ImpressaoRomaneio : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        if (IsSkipped() || HasFatalFailure() || !ModuloDados)
            return;
        ModuloDados->Geral.execute(QString::fromUtf8(
            "insert into CADASTRO (NUMCAD, NOMECAD, ESTADO, CIDADE) values (100, 'Cliente Um', 'MG', 'Contagem'), "
            "(201, 'Fornecedor A', 'MG', 'Betim'), (202, 'Fornecedor B', 'SP', 'Santos')"));
        for (const char *sql : {
                 "insert into Romaneio (Numrom, Cliente, Embarque, TipoVeiculo, Motorista, UFPlaca, Placa, Vestrol, ValorFrete, AdValoren, Sitimp) "
                 "values (1, 100, '2026-03-02 00:00:00', 'Truck', 'José', 'MG', 'ABC1234', 'V-1', 1000, 0.5, 'I'), "
                 "(2, 100, '2026-03-03 00:00:00', 'Carreta', 'Maria', 'SP', 'XYZ9876', '', 300, 0, 'I'), "
                 "(3, 100, '2026-03-04 00:00:00', '', '', '', '', '', 100, 0, 'I'), "
                 "(4, 100, '2026-03-04 00:00:00', '', '', '', '', '', 100, 0, 'J'), "
                 "(5, 100, '2026-03-04 00:00:00', '', '', '', '', '', 100, 0, 'N')",
                 "insert into DOCREC (NUMINT, Tipo, NUMDOC, DATAEMI, CLIENTE, VALOR, VALORLCTO, SITPGTO) values "
                 "(70, 'Venda', 555, '2026-03-05 00:00:00', 100, 681.82, 681.82, 'P')",
                 "insert into Romaneioit (Romaneio, Fornecedor, Dataemi, Numdoc, Valor, Peso, Volume, Material, NUMINT) values "
                 "(1, 201, '2026-03-01 00:00:00', 11, 2000, 600, 3, 'Cimento', 70), "
                 "(1, 202, '2026-03-01 00:00:00', 12, 1000, 400, 2, 'Areia', null), "
                 "(2, 201, '2026-03-02 00:00:00', 21, 80, 8, 1, 'Brita', null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static QString Situacoes()
    {
        QStringList s;
        for (int i = 1; i <= 5; ++i)
            s << db::firstRow(ModuloDados->Empresa, QStringLiteral("select Sitimp from Romaneio where Numrom = %1").arg(i), {}).value(0).toString();
        return s.join(u',');
    }
    // The job as the framework runs it: the layout made between the steps before and after it.
    // With a model, the built-in pages give way to a stored model's page over the romaneios.
    static QList<int> Imprimir(TImpressaoRomaneioIM &janela, bool ok, bool comModelo = false)
    {
        janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
        if (comModelo) {
            janela.TelaDeVisualizacao->Relatorio.clearPages();
            testsupport::AcrescentarPaginaDoModelo(janela.TelaDeVisualizacao->Relatorio, {QStringLiteral("frpCampos"), {QStringLiteral("Numrom")}});
        }
        janela.PrepararTelaDeVisualizacao();
        janela.PassarParametros();
        janela.AbrirDataSets();
        janela.AntesDeImprimir();
        EXPECT_TRUE(janela.TelaDeVisualizacao->Preparar());
        const QList<int> numeros = janela.NumerosImpressos;
        janela.AposImprimir(ok);
        janela.EncerrarTelaDeVisualizacao();
        return numeros;
    }
};

TEST_F(ImpressaoRomaneio, RegistraSoAposUmTrabalhoImpresso)
{
    if (!ModuloDados)
        return;
    TImpressaoRomaneioIM janela;
    EXPECT_EQ(janela.windowTitle(), QString::fromUtf8("Emissão de romaneios"));
    // a stored model without "detRomaneio" prints the romaneios but registers none; once all
    // are printed the question still comes, with 0
    const struct {
        bool reimpressao, impresso, comModelo;
        std::optional<ui::ModalResult> resposta;
        QList<int> listados;
        const char *situacoes;
        int perguntas, contados;
    } casos[] = {
        {false, true, false, ui::ModalResult::No, {1, 2, 3}, "I,I,I,J,N", 1, 3},
        {false, false, false, ui::ModalResult::Yes, {1, 2, 3}, "I,I,I,J,N", 0, 3},
        {true, true, false, ui::ModalResult::Yes, {}, "I,I,I,J,N", 0, 0},
        {false, true, true, ui::ModalResult::Yes, {}, "I,I,I,J,N", 1, 0},
        {false, true, false, ui::ModalResult::Yes, {1, 2, 3}, "J,J,J,J,N", 1, 3},
        {false, true, false, ui::ModalResult::Yes, {}, "J,J,J,J,N", 1, 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.situacoes);
        SCOPED_TRACE(c.comModelo ? "stored model" : "built-in");
        int perguntas = 0;
        QString pergunta;
        presenter.responder = [&](const ui::Message &m) {
            ++perguntas;
            pergunta = m.text;
            return c.resposta;
        };
        janela.cbxReimpressao->setChecked(c.reimpressao);
        EXPECT_EQ(Imprimir(janela, c.impresso, c.comModelo), c.listados);
        EXPECT_EQ(Situacoes(), QString::fromLatin1(c.situacoes));
        EXPECT_EQ(perguntas, c.perguntas);
        if (perguntas)
            EXPECT_EQ(pergunta, QString::fromUtf8("Foram impressos %1 romaneios. Você deseja registrar a impressão ?").arg(c.contados));
    }
}

TEST_F(ImpressaoRomaneio, TextoDoPdf)
{
    if (!ModuloDados)
        return;
    ModuloDados->Empresa.execute(QStringLiteral("update Romaneio set Sitimp = 'N' where Numrom = 3"));
    TImpressaoRomaneioIM janela;
    QTemporaryDir saida;
    const QString texto = testsupport::TextoDoPdfExportado(janela, saida.filePath(QStringLiteral("romaneio.pdf")));
    testsupport::CompararComOEsperado(texto.toUtf8(), QStringLiteral("CTE/frete/esperados/impressao-romaneio.txt"));
    // an export records nothing
    EXPECT_EQ(Situacoes(), QStringLiteral("I,I,N,J,N"));
}

// A stored model reads the split, the freight per weight and the company from their own
// sources, and each item's ICMS rate (the internal rate when supplier and client share a state).
TEST_F(ImpressaoRomaneio, ModeloLeAsFontesDoRelatorio)
{
    if (!ModuloDados)
        return;
    ModuloDados->Geral.execute(QString::fromUtf8("delete from Estados where Estado in ('MG', 'SP')"));
    ModuloDados->Geral.execute(
        QString::fromUtf8("insert into Estados (Estado, Nome, ICMS, ICMSI) values ('MG', 'Minas Gerais', 12, 18), ('SP', 'São Paulo', 7, 17)"));
    TImpressaoRomaneioIM janela;
    janela.TelaDeVisualizacao = janela.CriarTelaDeVisualizacao();
    report::Report &r = janela.TelaDeVisualizacao->Relatorio;
    r.clearPages();
    report::Page &p = r.addPage(QStringLiteral("pgModelo"));
    report::Band &romaneio = p.addBand(report::BandType::MasterData, QStringLiteral("mdlRomaneio"), QRectF(0, 0, 540, 13));
    romaneio.setDataset(QStringLiteral("frpCampos"));
    romaneio.addMemo(QStringLiteral("mdlNumrom"), QRectF(0, 0, 60, 12), QStringLiteral("[frpCampos.\"Numrom\"]"));
    romaneio.addMemo(QStringLiteral("mdlEmpresa"), QRectF(60, 0, 300, 12), QStringLiteral("[frpEmpresa.\"razao_soc\"]|[frpEmpresa.\"cgc\"]"));
    const struct {
        const char *banda, *conjunto, *memo, *expressao;
    } detalhes[] = {
        {"mdlRateio", "frpRateioFrete", "mdlRateioFrete",
         "[frpRateioFrete.\"Fornecedores\"]|[FORMATFLOAT('0.00', [frpRateioFrete.\"Rateio frete\"])]"},
        {"mdlPeso", "frpFretePeso", "mdlFretePeso",
         "[FORMATFLOAT('0.000', [frpFretePeso.\"Peso total\"])]|[FORMATFLOAT('0.0000', [frpFretePeso.\"Frete peso\"])]"},
        {"mdlItens", "frpFornecedores", "mdlICMS", "[frpFornecedores.\"Fornecedor\"]|[FORMATFLOAT('0.00', [frpFornecedores.\"ICMS\"])]"},
    };
    double topo = 14;
    for (const auto &d : detalhes) {
        report::Band &b = p.addBand(report::BandType::DetailData, QString::fromLatin1(d.banda), QRectF(0, topo, 540, 13));
        b.setDataset(QString::fromLatin1(d.conjunto));
        b.addMemo(QString::fromLatin1(d.memo), QRectF(0, 0, 300, 12), QString::fromUtf8(d.expressao));
        topo += 14;
    }
    janela.PrepararTelaDeVisualizacao();
    janela.PassarParametros();
    janela.AbrirDataSets();
    ASSERT_TRUE(janela.TelaDeVisualizacao->Preparar());
    const auto &preparado = janela.TelaDeVisualizacao->Preparado();
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("mdlNumrom")), QStringList({"1", "2", "3"}));
    const QVariantList empresa = db::firstRow(ModuloDados->Empresa, QStringLiteral("select RAZAO_SOC, CGC from PEMPRESA"), {});
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("mdlEmpresa")),
              QStringList(3, empresa.value(0).toString().trimmed() + u'|' + empresa.value(1).toString().trimmed()));
    // 1000 over two suppliers and 1000 kg; 300 over one and 8 kg; an item-less romaneio splits nothing
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("mdlRateioFrete")), QStringList({"2|500,00", "1|300,00", "0|100,00"}));
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("mdlFretePeso")), QStringList({"1000,000|1,0000", "8,000|37,5000", "0,000|0,0000"}));
    // the SP supplier of an MG client at SP's rate, the MG one at MG's internal rate
    EXPECT_EQ(testsupport::textos(preparado, QStringLiteral("mdlICMS")), QStringList({"202|7,00", "201|18,00", "201|18,00"}));
    janela.EncerrarTelaDeVisualizacao();
}

}
