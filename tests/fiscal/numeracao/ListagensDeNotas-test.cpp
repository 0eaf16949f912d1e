// The listings beside the numbering checks over a fixture: a sale of three items prints three
// lines with the document's columns once and the footer's sums; a sale without items one line
// of its document value; a disabled number, a cancelled note, the company's own entry to one of
// its establishments and not to a stranger; the period's last day whole; the disabled numbers;
// both text files byte for byte.
#include "fiscal/numeracao/ListagensDeNotas.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"
#include "Repositorio/reports/Exportacao.h"

#include <QDateEdit>
#include <QPlainTextEdit>

using testsupport::textos;

namespace {

class ListagensDeNotas : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF) values "
                                                               "(7, 'Cliente Sete', '99888777000100'), (8, 'Filial Dois', '12345678000272'), "
                                                               "(9, 'Fornecedor Nove', '55444333000122')"),
                                             false, &ModuloDados->Geral));
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL) values ('01', 'Matriz')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01')",
                 "insert into REF (NUMREF, CODREF, IDENT, TIPREF) values (1, 'P1', 'Parafuso', '01'), (2, 'P2', 'Porca', '01'), (3, 'P3', 'Arruela', '01')",
                 // 10 three items, IPI on a base; 11 without items; 12 cancelled, issued late on the last day;
                 // 13 disabled; 14 a quote (not listed); 15 of April (not listed)
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, VALORLCTO, SITPGTO, CODFIS, BASEIPI, IPI, ICM, PLACA, HISTORICO) values "
                 "(10, 'Venda', 7, '001', '2026-03-10 00:00:00', 'NF', '1', 100, 390, 'P', '5102', 300, 30, 36, 'ABC1234', null), "
                 "(11, 'Venda', 7, '001', '2026-03-11 00:00:00', 'NF', '1', 101, 250, 'P', '5102', 0, null, null, null, null), "
                 "(12, 'Venda', 7, '001', '2026-03-31 18:30:00', 'NF', '1', 102, 80, 'C', '5102', 0, null, null, null, null), "
                 "(13, 'NFE inutilizada', 7, '001', '2026-03-12 00:00:00', 'NFE', null, 103, 0, 'P', null, 0, null, null, null, '131260000012345'), "
                 "(14, 'Orçamento', 7, '001', '2026-03-12 00:00:00', 'NF', '1', 104, 50, 'P', '5102', 0, null, null, null, null), "
                 "(15, 'Venda', 7, '001', '2026-04-01 00:00:00', 'NF', '1', 105, 60, 'P', '5102', 0, null, null, null, null)",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, ICM, IPI, CODFIS, PEDIDO) values "
                 "(10, 1, 2, 50, 12, 6, 5, '5102', 77), (10, 2, 1, 100, 12, 12, 10, '5102', 77), (10, 3, 4, 25, 18, 4.5, 0, '6102', null), "
                 "(12, 1, 1, 80, 12, 9.6, 0, '5102', null)",
                 // the company's own entry notes: to its establishment 0002 (listed), to a stranger (not)
                 "insert into DOCPAG (NUMINT, Tipo, FORNECEDOR, LOCAL, DATAEMI, CODDOC, SERDOC, NUMDOC, VALORLCTO, SITPGTO, CODFIS, \"EmissãoNotaFiscal\") values "
                 "(20, 'Entrada', 8, '001', '2026-03-15 00:00:00', 'NF', '1', 200, 40, 'P', '1152', 'P'), "
                 "(21, 'Entrada', 9, '001', '2026-03-15 00:00:00', 'NF', '1', 201, 40, 'P', '1102', 'P')",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ALIQICMS, ICMS, CODFIS) values (20, 1, 1, 40, 0, 0, '1152'), (21, 1, 1, 40, 0, 0, '1102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // A FastReport window asks for its export file: the dialog answers with the one the
    // window was given.
    static void CompararTexto(TRelatorioBase &janela, const QString &nome)
    {
        auto anterior = DefinirDialogoDeExportacao([&janela](QWidget *, const QString &, const QString &, const QList<TTipoExportacao> &,
                                                             TTipoExportacao) {
            return std::optional<TArquivoDeExportacao>({janela.edtExportacao->text(), TTipoExportacao::Texto});
        });
        CompararComOEsperado(janela, nome);
        DefinirDialogoDeExportacao(anterior);
    }
    static void Marco(fiscal::TListagemDeNotasEmitidas &j)
    {
        j.edtDataini->setDate(QDate(2026, 3, 1));
        j.edtDatafim->setDate(QDate(2026, 3, 31));
    }
};

TEST_F(ListagensDeNotas, TresItensSaoTresLinhasEUmDocumento)
{
    fiscal::TListagemDeNotasEmitidas janela(nullptr);
    Marco(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // by code and number: NF 100 (three items), 101, 102, 200; NFE 103
    EXPECT_EQ(textos(r, QStringLiteral("DetDocumento")), (QStringList{"NF100", "", "", "NF101", "NF102", "NF200", "NFE103"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"Parafuso", "Porca", "Arruela", "", "Parafuso", "Parafuso", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCliente")),
              (QStringList{"Cliente Sete", "", "", "Cliente Sete", "Cliente Sete", "Filial Dois", "Cliente Sete"}))
        << "the document's columns once, again for the next document";
    EXPECT_EQ(textos(r, QStringLiteral("DetVeiculo")), (QStringList{"ABC1234", "", "", "", "", "", ""}));
    EXPECT_EQ(textos(r, QStringLiteral("DetTotal")), (QStringList{"100,00", "100,00", "100,00", "250,00", "80,00", "40,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetUnitario"))[3], QStringLiteral("250,00")) << "no items: the document's value";
    EXPECT_EQ(textos(r, QStringLiteral("DetLiquido")), (QStringList{"98,00", "98,00", "82,00", "250,00", "70,40", "40,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetICMS")), (QStringList{"12,00", "12,00", "18,00", "0,00", "9,60", "0,00", "0,00"}));
    // IPI 5 on 50, 10 on 100: 10 %; the arruela's none; a document without a base: 0
    EXPECT_EQ(textos(r, QStringLiteral("DetAliqIPI")), (QStringList{"10,00", "10,00", "0,00", "0,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetSituacao")), (QStringList{"Ativa", "", "", "Ativa", "Cancelada", "Ativa", "Ativa"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetValorDocumento")), (QStringList{"390,00", "", "", "250,00", "80,00", "40,00", "0,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalDeRegistros")), QStringList{"Total de registros: 7"});
    EXPECT_EQ(textos(r, QStringLiteral("SomaTotal")), QStringList{"670,00"});
    EXPECT_EQ(textos(r, QStringLiteral("SomaICMS")), QStringList{"51,60"});
    EXPECT_EQ(textos(r, QStringLiteral("SomaIPI")), QStringList{"20,00"});
    EXPECT_EQ(textos(r, QStringLiteral("SomaLiquido")), QStringList{"638,40"});

    // the operator's filter reaches the statement as a parameter
    janela.memFiltro->setPlainText(QStringLiteral("CFOP: 6102"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetProduto")), QStringList{"Arruela"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetDocumento")), QStringList{"NF100"});
}

TEST_F(ListagensDeNotas, ArquivosTexto)
{
    fiscal::TListagemDeNotasEmitidas notas(nullptr);
    Marco(notas);
    CompararTexto(notas, QStringLiteral("ListagemDeNotasEmitidas.txt"));

    fiscal::TListagemDeNumerosInutilizados inutilizados(nullptr);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(inutilizados);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QString::fromUtf8("DetNumero")), QStringList{"103"});
    EXPECT_EQ(textos(tela->Preparado(), QString::fromUtf8("DetSerie")), QStringList{"0"}) << "no series: 0";
    EXPECT_EQ(textos(tela->Preparado(), QString::fromUtf8("DetEmissao")), QStringList{"12/03/2026"});
    EXPECT_EQ(textos(tela->Preparado(), QString::fromUtf8("DetProtocolo")), QStringList{"131260000012345"});
    CompararTexto(inutilizados, QStringLiteral("ListagemDeNumerosInutilizados.txt"));
}

}
