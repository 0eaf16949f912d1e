// The code listings over a fixture: an issuer of many entries listed once, an observation code
// used for ICMS and IPI with one text listed once, a product without description by its name,
// the first sheet typed; their text files byte for byte.
#include "fiscal/listagens/RelacoesDeCodigos.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/controles/Edicao.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSpinBox>

using testsupport::textos;

namespace {

// Loads entries, an exit, products and observation codes, then checks three listings of codes
// drawn from them. The issuers and the observations are listed for a period set by Periodo; the
// goods have no dates, so their test types the branch itself. Each test reads the preview by
// object name, releases it and exports the same window through Comparar, which masks the moment of
// printing before the comparison with the stored file.
class RelacoesDeCodigos : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, INSCEST, ESTADO) values "
                                                            "(7, 'Fornecedor Sete', '77777777000177', '0620001', 'MG'), "
                                                            "(8, 'Fornecedor Oito', '88888888000188', 'ISENTO', 'SP'), (9, 'Cliente Nove', '999', null, 'RJ')"),
                                             false, &ModuloDados->Geral));
        // Code 03 stands on entry 13, of branch 02, and on entry 14, of 1 April, so seeing it in a
        // listing would mean that the branch or the period was not applied. The people listed come
        // from Geral, filled above, and these documents from Empresa.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, CIDADE, ESTADO) values ('01', 'Matriz', '000191', '123.456', 'Belo Horizonte', 'MG'), "
                 "('02', 'Filial Dois', '000272', '654', 'Contagem', 'MG')",
                 "update PEMPRESA set CGC = '12345678000191', RAZAO_SOC = 'Exemplo Comércio Ltda'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Depósito', '01'), ('002', 'Outro', '02')",
                 "insert into OBSERV (CODOBS, DESCOBS) values ('01', 'Bonificação'), ('02', 'Devolução de compra'), ('03', 'Outra filial')",
                 "insert into REF (Numref, Ident, Codref, Unidade, Tipo, Codipi, DESCRICAO) values (1, 'Parafuso', 'P1', 'UN', 'G', '73181500', "
                 "'Parafuso sextavado 1/4'), (2, 'Porca', 'P2', 'UN', 'G', '73181600', null)",
                 // 7 on two entries, 8 on one; 9's exit and branch 02's entry left out
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATENT, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS, "
                 "CODOBS, CODOBSIPI) values "
                 "(10, 'Entrada', 'E', 7, '001', '01', '2026-03-02 00:00:00', '2026-03-02 00:00:00', 100, 'P', 'NF', '1', 1, '1102', '01', '01'), "
                 "(11, 'Entrada', 'E', 7, '001', '01', '2026-03-09 00:00:00', '2026-03-31 20:00:00', 100, 'P', 'NF', '1', 2, '1102', null, null), "
                 "(12, 'Entrada', 'E', 8, '001', '01', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 100, 'P', 'NF', '1', 3, '2102', null, '02'), "
                 "(13, 'Entrada', 'E', 8, '002', '02', '2026-03-09 00:00:00', '2026-03-09 00:00:00', 100, 'P', 'NF', '1', 4, '2102', '03', null), "
                 "(14, 'Entrada', 'E', 8, '001', '01', '2026-04-01 00:00:00', '2026-04-01 00:00:00', 100, 'P', 'NF', '1', 5, '2102', '03', null)",
                 "insert into DOCREC (NUMINT, Tipo, TIPMOV, CLIENTE, LOCAL, FILIAL, DATAEMI, DATSAI, VALORLCTO, SITPGTO, CODDOC, SERDOC, NUMDOC, CODFIS) values "
                 "(20, 'Venda', 'S', 9, '001', '01', '2026-03-10 00:00:00', '2026-03-10 00:00:00', 50, 'P', 'NF', '1', 1, '5102')",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    static void Comparar(TRelatorioBase &janela, const QString &nome)
    {
        // the goods' head prints the moment of printing
        QByteArray texto = testsupport::ExportarTexto(janela);
        // Latin-1 maps each byte to one character and back, so the text captured here turns into
        // exactly the bytes to be replaced.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("DATA: [0-9/]+ [0-9:]+")).match(QString::fromLatin1(texto));
        // A text without such a head goes to the comparison unchanged, which lets one helper serve
        // the three listings.
        if (m.hasMatch())
            texto.replace(m.captured(0).toLatin1(), "DATA: <AGORA>");
        testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/") + nome);
    }
};

TEST_F(RelacoesDeCodigos, EmitentesDasEntradasUmaVez)
{
    fiscal::TRelacaoDeCodigosDeEmitentes janela(nullptr);
    Periodo(janela);
    janela.edtPagIni->setValue(101);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Supplier 7 has entries 10 and 11 but prints once; client 9 appears on an exit alone and does
    // not print.
    EXPECT_EQ(textos(r, QStringLiteral("DetCódigo")), (QStringList{"7", "8"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetEmitente")), (QStringList{"Fornecedor Sete", "Fornecedor Oito"}));
    // The registration prints as stored: 0620001 keeps its leading zero and ISENTO passes through
    // as text.
    EXPECT_EQ(textos(r, QStringLiteral("DetIncriçãoEstadual")), (QStringList{"0620001", "ISENTO"}));
    EXPECT_EQ(textos(r, QStringLiteral("memFolha")), QStringList{"Folha : 101"});
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"CNPJ (MF) : 12.345.678/0001-91"});
    tela.reset();
    Comparar(janela, QStringLiteral("RelacaoDeCodigosDeEmitentes.txt"));

    // Of the two issuers listed, 8 is in SP and 7 in MG, so one line remains.
    janela.memFiltro->setPlainText(QStringLiteral("UF: SP"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("DetCódigo")), QStringList{"8"});
}

TEST_F(RelacoesDeCodigos, ObservacoesDoICMSEDoIPIUmaVez)
{
    fiscal::TRelacaoDeCodigosDeObservacoes janela(nullptr);
    Periodo(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Entry 10 has 01 for both ICMS and IPI, which gives one line. Code 02 stands just in
    // CODOBSIPI of entry 12, so a listing reading CODOBS alone would lose it.
    EXPECT_EQ(textos(r, QStringLiteral("DetCódigo")), (QStringList{"01", "02"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetDescrição")), (QStringList{QString::fromUtf8("Bonificação"), QString::fromUtf8("Devolução de compra")}));
    // No first sheet is typed in this test, and the numbering starts at 1.
    EXPECT_EQ(textos(r, QStringLiteral("memFolha")), QStringList{"Folha : 1"});
    tela.reset();
    Comparar(janela, QStringLiteral("RelacaoDeCodigosDeObservacoes.txt"));
}

TEST_F(RelacoesDeCodigos, MercadoriasPelaDescricaoOuPeloNome)
{
    fiscal::TRelTabelaCodigoMercadorias janela(nullptr);
    // This listing has no period: the pointer is null, so code shared with the dated windows has
    // to test it before use.
    EXPECT_EQ(janela.edtDataInicial, nullptr);
    // isVisibleTo tells whether the control would show along with its window; isVisible would be
    // false for any control while the window itself is not shown.
    EXPECT_FALSE(janela.memFiltro->isVisibleTo(&janela));
    janela.edtFilial->setText(QStringLiteral("01"));
    janela.edtPagIni->setValue(101);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Product 1 prints its DESCRICAO; product 2 has null there and falls back to its Ident, Porca.
    EXPECT_EQ(textos(r, QStringLiteral("DetDescrição")), (QStringList{"Parafuso sextavado 1/4", "Porca"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetCodipi")), (QStringList{"73181500", "73181600"}));
    // The goods' head has labels of its own, without the space that the other two listings put
    // before the colon.
    EXPECT_EQ(textos(r, QStringLiteral("memFolha")), QStringList{"FOLHA: 101"});
    EXPECT_EQ(textos(r, QStringLiteral("memFirma")), QStringList{QString::fromUtf8("FIRMA: Exemplo Comércio Ltda")});
    // The registration is the INCEST of the branch typed above, while the firm's name is RAZAO_SOC
    // of PEMPRESA.
    EXPECT_EQ(textos(r, QStringLiteral("memInscricao")), QStringList{"INSC. EST.: 123.456"});
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), QStringList{"CNPJ (MF): 12.345.678/0001-91"});
    tela.reset();
    Comparar(janela, QStringLiteral("RelTabelaCodigoMercadorias.txt"));

    // a quote in the branch typed reaches the head's statement as a value
    janela.edtFilial->setText(QStringLiteral("0'1"));
    tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // No branch matches 0'1, so the label prints with nothing after it and the preview is still
    // produced. Pasted into the SQL text, the quote would close the literal early.
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memInscricao")), QStringList{"INSC. EST.: "});
}

}
