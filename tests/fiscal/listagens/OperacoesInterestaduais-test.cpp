// The interstate operations by destination state over a fixture: a document of two CFOPs one
// line, the branch's own state only when asked for, every state on a sheet of its own numbered
// from the first typed, the sheet's total only when there is more than one sheet; the entries of
// simple shipment with their products; the text files byte for byte.
#include "fiscal/listagens/OperacoesInterestaduais.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>

using testsupport::textos;

namespace {

// Fills two databases with clients, branches, sales and entries, then checks what two listing
// windows print from them. Preencher puts people and states in Geral and documents in Empresa; the
// database tests set up a window, get a preview from Preparado and read its texts by object name.
// Comparar then exports the same window, so settings made earlier carry over into the text
// compared with the stored file. Paging and sums are also checked apart, on lines built by hand
// without a database.
class OperacoesInterestaduais : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // A failed statement ends Preencher through ASSERT_TRUE, with its SQL in the message. The
        // CEPs decide an order checked later: Cliente Oito (01000000) comes before Cliente Sete
        // (13000000) within São Paulo.
        for (const char *sql : {"delete from Estados",
                                "insert into Estados (Estado, Nome) values ('MG', 'Minas Gerais'), ('SP', 'São Paulo'), ('RJ', 'Rio de Janeiro')",
                                "insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ENDERECO, CIDADE, CEP, ESTADO) values "
                                "(7, 'Cliente Sete', '77777777000177', '111', 'Rua Sete, 7', 'Campinas', '13000000', 'SP'), "
                                "(8, 'Cliente Oito', '88888888000188', '222', 'Rua Oito, 8', 'São Paulo', '01000000', 'SP'), "
                                "(9, 'Cliente Nove', '99999999000199', '333', 'Rua Nove, 9', 'Contagem', '32000000', 'MG'), "
                                "(10, 'Cliente Dez', '10101010000110', 'ISENTO', 'Rua Dez', 'Niterói', '24000000', 'RJ'), "
                                "(11, 'Fornecedor Onze', '11111111000111', null, null, null, null, 'SP')"})
            ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8(sql), false, &ModuloDados->Geral)) << sql;
        // Document 40 totals 2 x 100 + 1 x 100 = 300. Document 43 leaves at 21:00 on 31 March, so
        // a period cut at midnight of its last day would lose it. A changed amount here also
        // changes the expected lists and the stored text files.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO, CEP, ENDERECO, NUMERO) values "
                 "('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG', '30100000', 'Rua Um', '10'), "
                 "('02', 'Filial Dois', '000272', '654', 'Contagem', 'MG', null, null, null)",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Outro', '02')",
                 "insert into REF (Numref, Ident, Codref, Unidade, Tipo) values (1, 'Parafuso', 'P1', 'UN', 'G'), (2, 'Porca', 'P2', 'UN', 'G')",
                 // 40 of two CFOPs; 42 to the branch's state; 44 of another branch
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, DATAEMI, DATSAI, VALORLCTO, TOTITENS, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(40, 'Venda', 'S', 7, '001', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 300, 300, 'P', 'NF', '1', 500, '6102'), "
                 "(41, 'Venda', 'S', 8, '001', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 100, 100, 'P', 'NF', '1', 501, '6102'), "
                 "(42, 'Venda', 'S', 9, '001', '2026-03-12 00:00:00', '2026-03-12 00:00:00', 50, 50, 'P', 'NF', '1', 502, '5102'), "
                 "(43, 'Venda', 'S', 10, '001', '2026-03-31 00:00:00', '2026-03-31 21:00:00', 80, 80, 'P', 'NF', '1', 503, '6102'), "
                 "(44, 'Venda', 'S', 8, '002', '2026-03-11 00:00:00', '2026-03-11 00:00:00', 70, 70, 'P', 'NF', '1', 504, '6102')",
                 "insert into DOCRECIT (NUMINT, NUMREF, QTDE, VALOR, CODFIS, BASECALC, ALIQICMS) values "
                 "(40, 1, 2, 100, '6102', 200, 12), (40, 2, 1, 100, '6403', 100, 12), (41, 1, 1, 100, '6102', 100, 12), "
                 "(42, 1, 1, 50, '5102', 50, 18), (43, 2, 1, 80, '6102', 80, 12), (44, 1, 1, 70, '6102', 70, 12)",
                 // simple shipments: 50 with two products, 51 another kind
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, DATAEMI, DATENT, TOTITENS, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, HISTORICO) values "
                 "(50, 'Simples remessa', 'E', 11, '001', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 250, 250, 'P', 'NF', '1', 900, '2949', 'Conserto'), "
                 "(51, 'Entrada', 'E', 11, '001', '2026-03-05 00:00:00', '2026-03-06 00:00:00', 10, 10, 'P', 'NF', '1', 901, '2102', null)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR) values (50, 1, 1, 200), (50, 2, 5, 10), (51, 1, 1, 10)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static void Comparar(TRelatorioBase &janela, const QString &nome)
    {
        // Bytes are compared, not decoded text, so the mask has to be built in Latin-1, where \xe3
        // is the ã of the label. Dates elsewhere in the export are not masked and must match.
        QByteArray texto = testsupport::ExportarTexto(janela);
        // the date of printing, in the file's code page
        texto.replace(QByteArray("Emiss\xe3o : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), QByteArray("Emiss\xe3o : <HOJE>"));
        testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/") + nome);
    }
};

// The lists expected first leave out 502, whose client is in the branch's own state, MG, and 504,
// which belongs to branch 02.
TEST_F(OperacoesInterestaduais, PorEstadoDestinatarioComFolhasEDoProprioEstadoSoPedido)
{
    fiscal::TListagemDeOperacoesInterestaduais janela(nullptr);
    EXPECT_FALSE(janela.cbxProprioEstado->isChecked());
    Periodo(janela);
    janela.edtPagIni->setValue(15);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // r refers into the preview owned by tela, so the checks made through it have to come before
    // tela.reset().
    const report::PreparedReport &r = tela->Preparado();
    // Rio de Janeiro, then São Paulo by CEP; the document of two CFOPs once
    EXPECT_EQ(textos(r, QStringLiteral("DetNúmero")), (QStringList{"503", "501", "500"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetValorcontábil")), (QStringList{"80,00", "100,00", "300,00"}));
    // ICMS is 12% of the base: 80 gives 9,60 and 100 gives 12,00, while document 500 adds 24 and
    // 12 from its two items into the one line of 36,00.
    EXPECT_EQ(textos(r, QStringLiteral("DetICMS")), (QStringList{"9,60", "12,00", "36,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memEstado")),
              (QStringList{QString::fromUtf8("Estado Destinatário : Rio de Janeiro"), QString::fromUtf8("Estado Destinatário : São Paulo")}));
    EXPECT_EQ(textos(r, QStringLiteral("memPagina")), (QStringList{QString::fromUtf8("Página : 15"), QString::fromUtf8("Página : 16")}));
    // value(0) gives an empty string when the list is empty, so a missing heading fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")).value(0), QStringLiteral("CNPJ (MF) : 12.345.678/0001-91"));
    EXPECT_EQ(textos(r, QStringLiteral("EstValorcontábil")), (QStringList{"80,00", "400,00"}));
    // Here a state fits on one sheet, so sheet and state totals agree: 80, and 100 + 300 = 400.
    // The hand-built test below covers a state split over two sheets.
    EXPECT_EQ(textos(r, QStringLiteral("FolValorcontábil")), (QStringList{"80,00", "400,00"}));
    tela.reset();
    Comparar(janela, QStringLiteral("OperacoesInterestaduais.txt"));

    // with the branch's own state, listed under it; one sheet: no sheet total
    janela.cbxProprioEstado->setChecked(true);
    // The filter narrows the listing to MG, which leaves document 502 alone and gives the case of
    // a single sheet.
    janela.memFiltro->setPlainText(QStringLiteral("ESTADO: MG"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetNúmero")), QStringList{"502"});
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memEstado")), QStringList{QString::fromUtf8("Estado Destinatário : Minas Gerais")});
    EXPECT_TRUE(textos(tela->Preparado(), QStringLiteral("FolRotulo")).isEmpty());
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("EstRotulo")), QStringList{"Total geral :"});
}

TEST(TabelasDasOperacoesInterestaduais, FolhasPorEstadoESomas)
{
    // Colunas and Valores are matched by position. The ICMS is a tenth of the value, so a sum
    // taken from the wrong column shows at once: 1.5 instead of 15.
    auto linha = [](const char *uf, double valor) {
        fiscal::TLinhaDoLivro l;
        l.Colunas = QStringList{"UF", QString::fromUtf8("Valor contábil"), "ICMS"};
        l.Valores = QVariantList{QString::fromUtf8(uf), valor, valor / 10};
        return l;
    };
    // three of one state on two sheets of two, the next state on a sheet of its own
    const fiscal::TLivroCalculado l =
        fiscal::CalcularOperacoesInterestaduais({linha("A", 1), linha("A", 2), linha("A", 4), linha("B", 8)}, 2);
    // Two lines fit on a sheet: A1 and A2 fill the first, A4 goes to the second, and B8 opens a
    // third although the second still has room.
    EXPECT_EQ(l.Folhas, 3);
    QList<int> folhas;
    QList<double> daFolha, doEstado;
    for (const fiscal::TLinhaDoLivro &x : l.Linhas) {
        folhas << x.Valor(QStringLiteral("Folha")).toInt();
        // The sums come back as extra columns on the line itself, named by a prefix on the source
        // column: F_ for the sheet, E_ for the state.
        daFolha << x.Valor(QString::fromUtf8("F_Valor contábil")).toDouble();
        doEstado << x.Valor(QString::fromUtf8("E_Valor contábil")).toDouble();
    }
    EXPECT_EQ(folhas, (QList<int>{1, 1, 2, 3}));
    // A line carries the whole sum of its sheet, not a running one: 1 + 2 = 3 stands on both lines
    // of the first sheet.
    EXPECT_EQ(daFolha, (QList<double>{3, 3, 4, 8}));
    // The state's sum crosses its sheets, so 1 + 2 + 4 = 7 is already on the lines of the first.
    EXPECT_EQ(doEstado, (QList<double>{7, 7, 7, 8}));
    EXPECT_EQ(l.SomasGerais[0], 15.0);
}

TEST_F(OperacoesInterestaduais, EntradasDeSimplesRemessaComSeusProdutos)
{
    fiscal::TListagemEntradasSimplesRemessa janela(nullptr);
    // the title's identification and moment of printing change from run to run
    for (QCheckBox *c : {janela.cbxIdentificacao, janela.cbxData, janela.cbxHora})
        c->setChecked(true);
    // The boxes above have to be set before this call and stay set for Comparar, which masks just
    // the Emissão date.
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Document 51 shares supplier, branch and dates with 50 but has another Tipo, which keeps it
    // out; 50 prints once for its two items.
    EXPECT_EQ(textos(r, QStringLiteral("DetInterno")), QStringList{"50"});
    EXPECT_EQ(textos(r, QStringLiteral("DetCodfis")), QStringList{"2.949"});
    // This is DATENT, 6 March, and not the issue date of 5 March.
    EXPECT_EQ(textos(r, QStringLiteral("DetEntrada")), QStringList{"06/03/26"});
    EXPECT_EQ(textos(r, QStringLiteral("DetProduto")), (QStringList{"1 - Parafuso", "2 - Porca"}));
    tela.reset();
    Comparar(janela, QStringLiteral("EntradasSimplesRemessa.txt"));
}

}
