// The withheld-tax apuração over a fixture: a service note settled by itself in the period, one
// settled after it left out, an invoiced note paid in two instalments on two dates giving two
// lines with its charges' withholdings, and the text file byte for byte.
#include "fiscal/federais/ApuracaoDoImpostoRetido.h"

#include "../../Repositorio/reports/ItensPreparados.h"
#include "../livros/LivroNoBanco.h"

#include <QLineEdit>

using testsupport::textos;

namespace {

// Preencher supplies the rows that both tests read, so changing an amount or a date here changes
// the expected lists and the golden file together.
class ApuracaoDoImpostoRetido : public LivroNoBanco {
protected:
    void Preencher() override
    {
        // The customer goes into the general database and the documents into the company's, so the
        // two inserts use different connections.
        ASSERT_TRUE(ModuloDados->ExecutarSQL(QString::fromUtf8("insert into CADASTRO (NUMCAD, NOMECAD) values (7, 'Cliente Tomador')"), false,
                                             &ModuloDados->Geral));
        // Note 30 withholds 10 + 30 + 6.50 = 46.50, hence 953.50 paid. Note 32 has no payment of
        // its own; invoice number 900, repeated in DOCRECOF, ties it to charges 40 and 41, which
        // withhold 5 + 15 + 3.25 = 23.25 each.
        for (const char *sql : {
                 "insert into DOCREC (NUMINT, Tipo, CLIENTE, DATAEMI, DATAPGTO, SITPGTO, FATURA, CODDOC, NUMDOC, SERDOC, VALORLCTO, TOTITENS, "
                 "VALORPAGO, CSLLRetida, COFINSRetida, PISRetido, \"CSLLRetidaNaQuitação\", \"COFINSRetidaNaQuitação\", \"PISRetidoNaQuitação\") values "
                 "(30, 'Nota de Serviço', 7, '2026-03-02 00:00:00', '2026-03-15 00:00:00', 'Q', null, 'NFS', 30, '1', 1000, 1000, 953.50, 10, 30, 6.50, null, null, null), "
                 "(31, 'Nota de Serviço', 7, '2026-03-03 00:00:00', '2026-04-02 00:00:00', 'Q', null, 'NFS', 31, '1', 500, 500, 500, 5, 15, 3.25, null, null, null), "
                 "(32, 'Nota de Serviço', 7, '2026-03-04 00:00:00', null, 'T', 900, 'NFS', 32, '1', 2000, 2000, null, null, null, null, null, null, null), "
                 "(40, 'Fatura', 7, '2026-03-04 00:00:00', '2026-03-10 00:00:00', 'Q', 900, 'FAT', 900, '1', 1000, 1000, 976.75, null, null, null, 5, 15, 3.25), "
                 "(41, 'Fatura', 7, '2026-03-04 00:00:00', '2026-03-25 00:00:00', 'Q', 900, 'FAT', 900, '2', 1000, 1000, 976.75, null, null, null, 5, 15, 3.25)",
                 "insert into DOCRECOF (NUMINT, FATURA) values (32, 900)",
             })
            ModuloDados->Empresa.execute(QString::fromUtf8(sql));
    }
};

TEST_F(ApuracaoDoImpostoRetido, NotasRecebidasNoPeriodo)
{
    fiscal::federais::TApuracaoDoImpostoRetido janela(nullptr);
    Periodo(janela);
    // Brackets, an apostrophe and an accent check that the typed name is printed literally and not
    // interpreted.
    janela.edtNome->setText(QString::fromUtf8("Ana [1] D'Ávila"));
    std::unique_ptr<TVisualizacaoDeRelatorio> tela = Preparado(janela);
    ASSERT_TRUE(tela);
    // This is a reference into the window, so tela must stay alive until the last comparison.
    const report::PreparedReport &r = tela->Preparado();
    EXPECT_EQ(textos(r, QStringLiteral("DetNota")), (QStringList{"NFS 32 1", "NFS 30 1", "NFS 32 1"}))
        << "by payment date; the note settled in April left out; the invoiced note once per instalment";
    EXPECT_EQ(textos(r, QStringLiteral("DetRecebimento")), (QStringList{"10/03/2026", "15/03/2026", "25/03/2026"}));
    // The withheld and paid amounts come from each charge, while the note's value is repeated in
    // full: 2.000,00 appears on both lines of note 32.
    EXPECT_EQ(textos(r, QStringLiteral("DetRetido")), (QStringList{"23,25", "46,50", "23,25"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetPago")), (QStringList{"976,75", "953,50", "976,75"}));
    EXPECT_EQ(textos(r, QStringLiteral("DetValorNota")), (QStringList{"2.000,00", "1.000,00", "2.000,00"}));
    EXPECT_EQ(textos(r, QStringLiteral("memNome")), QStringList{QString::fromUtf8("Responsável pelo preenchimento: Ana [1] D'Ávila")})
        << "typed as typed";
}

TEST_F(ApuracaoDoImpostoRetido, ArquivoTexto)
{
    fiscal::federais::TApuracaoDoImpostoRetido janela(nullptr);
    Periodo(janela);
    janela.edtNome->setText(QStringLiteral("Ana"));
    // The export carries the current day, which would make the golden file fail tomorrow, so the
    // date is replaced by a fixed mark before comparing.
    QByteArray texto = testsupport::ExportarTexto(janela);
    // the date of printing
    texto.replace(QByteArray("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")).toLatin1(), QByteArray("Data: <HOJE>"));
    testsupport::CompararComOEsperado(texto, QStringLiteral("fiscal/golden/ApuracaoDoImpostoRetido.txt"));
}

}
