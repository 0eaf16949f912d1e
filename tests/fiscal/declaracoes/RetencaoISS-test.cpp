// The ISS withholding statement over a fixture: the month's service items of the branch in one
// section per rate with their own totals, the typed guide value and declarant in every section
// as typed, a CPF through the CNPJ mask, an item without value at rate 0; the text file.
#include "fiscal/declaracoes/RetencaoISS.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QDoubleSpinBox>
#include <QLineEdit>

using testsupport::textos;

namespace {

// The inserts hold no rate: it follows from an item's ISS over its value, so 20 on 1000 is 2 % and
// 12.5 on 250 is 5 %. Documents 10 and 11 feed the statement. The others each miss for one reason:
// 12 was issued in February, 13 is an 'Entrada' and not a service document, and 14 belongs to
// branch 02.
class RetencaoISS : public LivroNoBanco {
protected:
    void Preencher() override
    {
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD, CGCCPF, ESTADO) values "
                                                            "(7, 'Oficina Sete', '77777777000177', 'MG'), (8, 'José Oito', '12345678901', 'MG')"),
                                             false, &ModuloDados->Geral));
        // The last item of document 10 has a value of 50 and no ISS. It is there to show that such
        // an item gets neither a line nor a section, since no rate of zero is expected from these
        // rows.
        for (const char *sql : {
                 "delete from FILIAL",
                 "insert into FILIAL (FILIAL, DESCFIL, ESTAB, INCEST, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, ESTADO, TELEFONE) values "
                 "('01', 'Matriz', '000191', '123.456', 'Rua Um', '10', 'Centro', '30100-000', 'Belo Horizonte', 'MG', '3133330000'), "
                 "('02', 'Filial Dois', '000272', '', 'Rua Dois', '20', 'Centro', '30100-000', 'Belo Horizonte', 'MG', '')",
                 "update PEMPRESA set CGC = '12345678000191'",
                 "insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('001', 'Sede', '01'), ('002', 'Loja', '02')",
                 "insert into REF (Numref, Ident, Unidade) values (1, 'Manutenção', 'UN'), (2, 'Limpeza', 'UN')",
                 "insert into DOCPAG (NUMINT, Tipo, TIPMOV, FORNECEDOR, LOCAL, FILIAL, DATAEMI, DATAPGTO, VALORLCTO, SITPGTO, CODDOC, NUMDOC) values "
                 "(10, 'Nota de Serviço', 'E', 7, '001', '01', '2026-03-05 00:00:00', null, 1500, 'P', 'NFS', 101), "
                 "(11, 'RPA', 'E', 8, '001', '01', '2026-03-20 00:00:00', null, 400, 'P', 'RPA', 5), "
                 // issued in February, paid in March: not in March's statement
                 "(12, 'Nota de Serviço', 'E', 7, '001', '01', '2026-02-27 00:00:00', '2026-03-02 00:00:00', 100, 'P', 'NFS', 99), "
                 "(13, 'Entrada', 'E', 7, '001', '01', '2026-03-06 00:00:00', null, 100, 'P', 'NF', 7), "
                 "(14, 'Nota de Serviço', 'E', 7, '002', '02', '2026-03-07 00:00:00', null, 100, 'P', 'NFS', 8)",
                 "insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS, COMPLEMENT) values "
                 "(10, 1, 1, 1000, 20, 'do elevador'), (10, 2, 2, 250, 12.5, null), (11, 2, 1, 400, 20, null), "
                 "(12, 1, 1, 100, 2, null), (13, 1, 1, 100, 5, null), (14, 1, 1, 100, 5, null), (10, 1, 1, 50, 0, null)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
    // This overload fills in the window, while the override above fills the database; the argument
    // tells them apart. Both must stay declared in this class, because a name declared in a
    // derived class hides the overloads of its base.
    static void Preencher(fiscal::TRelatorioRetencaoISS &j)
    {
        // The day does not matter, just the month: with the 15th typed, items issued on the 5th
        // and on the 20th are both listed.
        j.edtData->setDate(QDate(2026, 3, 15));
        j.edtFilial->setText(QStringLiteral("01"));
        j.edtValor->setValue(1234.56);
        j.edtDataPgto->setDate(QDate(2026, 4, 10));
        // The quotes, slash and brackets are deliberate: they would come out changed if the typed
        // text were evaluated as an expression instead of printed.
        j.edtBanco->setText(QStringLiteral("Banco 'Um' / [0001]"));
        j.edtDeclarante->setText(QString::fromUtf8("Maria \"da\" Silva"));
        j.edtIdentidade->setText(QStringLiteral("MG-1.234.567"));
    }
};

TEST_F(RetencaoISS, UmaSecaoPorAliquotaComSeusTotaisEOsTextosComoDigitados)
{
    fiscal::TRelatorioRetencaoISS janela(nullptr);
    Preencher(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    const report::PreparedReport &r = tela->Preparado();
    // Sections come in ascending order of rate. Document 10 is split between them, its first item
    // at 2 % and its second at 5 %.
    EXPECT_EQ(textos(r, QStringLiteral("memAliquota")), (QStringList{"2,00", "5,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memMes")), (QStringList{"Março de 2026", "Março de 2026"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetNome")), (QStringList{"Oficina Sete", "Oficina Sete", "José Oito"}));
    // The mask takes the digits from the left, so an 11-digit CPF fills 12.345.678, leaves 901
    // after the slash and nothing after the dash.
    EXPECT_EQ(textos(r, QStringLiteral("DetCNPJ")), (QStringList{"77.777.777/0001-77", "77.777.777/0001-77", "12.345.678/901-"}))
        << "a CPF through the same mask";
    // The service is the product's name followed by the item's COMPLEMENT; a null complement adds
    // nothing, not even a trailing space.
    EXPECT_EQ(textos(r, QStringLiteral("DetServico")), (QStringList{"Manutenção do elevador", "Limpeza", "Limpeza"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetValor")), (QStringList{"1.000,00", "500,00", "400,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetData")), (QStringList{"05/03/2026", "05/03/2026", "20/03/2026"}));
    // The 5 % section adds 2 x 250 = 500 to 400, giving 900. Its tax is 2 x 12.5 + 20 = 45, so ISS
    // is also stored per unit.
    EXPECT_EQ(textos(r, QStringLiteral("memTotalServicos")), (QStringList{"1.000,00", "900,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memTotalImposto")), (QStringList{"20,00", "45,00"}));
    // The guide value is independent of the computed tax, which is 20 + 45 = 65 over both
    // sections.
    EXPECT_EQ(textos(r, QStringLiteral("memValorGuia")), (QStringList{"1.234,56", "1.234,56"})) << "the typed value in both sections";
    EXPECT_EQ(textos(r, QStringLiteral("memBanco")), (QStringList{"Banco 'Um' / [0001]", "Banco 'Um' / [0001]"}));
    EXPECT_EQ(textos(r, QStringLiteral("memDeclarante")), (QStringList{"Maria \"da\" Silva", "Maria \"da\" Silva"}));
    EXPECT_EQ(textos(r, QStringLiteral("memDataPgto")), (QStringList{"10/04/2026", "10/04/2026"}));
    EXPECT_EQ(textos(r, QStringLiteral("memCNPJ")), (QStringList{"12.345.678/0001-91", "12.345.678/0001-91"}));
    EXPECT_EQ(r.pageCount(), 2) << "each section on a page of its own";
}

TEST_F(RetencaoISS, ItemSemValorNaAliquotaZero)
{
    // With a value of 0 and an ISS of 3 there is nothing to divide by, so the item takes rate 0
    // and its 3,00 of tax still reaches a total. The row is added here and not in the fixture,
    // because the test above expects just two sections.
    ModuloDados->Empresa.execute(QStringLiteral("insert into DOCPAGIT (NUMINT, NUMREF, QTDE, VALOR, ISS) values (11, 1, 1, 0, 3)"));
    fiscal::TRelatorioRetencaoISS janela(nullptr);
    Preencher(janela);
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memAliquota")), (QStringList{"0,00", "2,00", "5,00"}));
    EXPECT_EQ(textos(tela->Preparado(), QStringLiteral("memTotalImposto")), (QStringList{"3,00", "20,00", "45,00"}));
}

TEST_F(RetencaoISS, ArquivoTexto)
{
    fiscal::TRelatorioRetencaoISS janela(nullptr);
    Preencher(janela);
    QByteArray texto = testsupport::ExportarTexto(janela);
    // The exported text carries the current date, which would differ from the expected file on
    // another day. It is taken from the server and replaced by a fixed mark before the comparison.
    texto.replace(ModuloDados->ObterDataServidor().toString(QStringLiteral("dd/MM/yyyy")).toUtf8(), "<HOJE>");
    testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/RetencaoISS.txt"));
}

}
