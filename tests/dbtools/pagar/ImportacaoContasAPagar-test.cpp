// The payables text file saved document by document through the financial-document editor: a
// header numbered 0 listed with its records and none of them added elsewhere, two apportionments
// of one category giving two cost-centre lines and one category sum, a document the editor
// refuses listed while the others are saved, and the same file refused the second time.
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "dbtools/pagar/ImportacaoContasAPagar.h"
#include "dbtools/pagar/ImportacaoDados.h"
#include "platform/settings/Paths.h"
#include "support/ModuloConectado.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Amounts are written in cents, padded with zeros to 16 digits: 10000 becomes 0000000000010000,
// which is 100,00. A longer number would not be cut and would move the fields after it.
QString Valor(qint64 centavos)
{
    return QString::number(centavos).rightJustified(16, u'0');
}

// `valor` is the first instalment's, `lancamento` the document's: the instalment records hold the rest.
QString Cabecalho(const QString &numero, qint64 valor, qint64 lancamento = -1, const QString &fornecedor = QStringLiteral("000042"),
                  const QString &local = QStringLiteral("1  "))
{
    // A negative `lancamento` means the document has a single instalment, so its value is also the
    // document's.
    if (lancamento < 0)
        lancamento = valor;
    // The fields are found by position, with nothing between them. `numero` and `fornecedor` must
    // therefore have six characters and `local` three, or everything after them moves. With those
    // lengths the record has 184 characters.
    return QStringLiteral("1") + QStringLiteral("NF ") + numero + QStringLiteral("1  ") + QStringLiteral("20260115") + Valor(valor) +
           QStringLiteral("20260215") + (QStringLiteral("Compra ") + numero).leftJustified(100) + fornecedor + local +
           QStringLiteral("000000") + Valor(lancamento) + QStringLiteral("00000000");
}

// The record holds no document number: it belongs to the header that comes before it in the file,
// so the order of the lines matters.
QString Rateio(const QString &categoria, const QString &centro, qint64 valor)
{
    return QStringLiteral("2") + categoria.leftJustified(20) + centro.leftJustified(20) + Valor(valor);
}

// Unlike the apportionment, an instalment repeats its document's number, so `numero` has to be the
// same six digits as in the header.
QString Parcela(const QString &numero, qint64 valor)
{
    return QStringLiteral("3") + QStringLiteral("20260215") + QStringLiteral("NF ") + numero + QStringLiteral("Parcela").leftJustified(100) +
           Valor(valor);
}

// Each test builds its records with the functions above, writes them with Gravar and gives the
// path to ImportarContasAPagar. The rows inserted in SetUp are those the records refer to: place
// 1, category 3.01 and supplier 42.
class ImportacaoContasAPagar : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        Executar(QStringLiteral("insert into LOCAL (LOCAL, DESCLOC, FILIAL) values ('1', 'Sede', '01')"));
        Executar(QStringLiteral("insert into EVENTO (CONTAEV, DESCEVENTO) values ('3.01', 'Material')"));
        // The supplier's name goes into the general database and its FORNEC row into the
        // company's, both under number 42, which the header writes as 000042.
        ModuloDados->Geral.execute(QStringLiteral("insert into CADASTRO (NUMCAD, NOMECAD) values (42, 'Fornecedor')"));
        Executar(QStringLiteral("insert into FORNEC (FORNECEDOR, SIGLAFOR) values (42, 'FOR')"));
    }
    static void Executar(const QString &sql) { ModuloDados->Empresa.execute(sql); }
    static QString Linhas(const QString &sql)
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(sql);
        d.open();
        QString r;
        for (; !d.eof(); d.next()) {
            for (int i = 0; i < d.fieldCount(); ++i)
                r += d.field(i).asString() + u'|';
            r += u'\n';
        }
        return r;
    }
    // Latin-1 gives one byte to each character, so the fixed positions are the same in the file as
    // in the text. The file is closed when `f` goes out of scope, before the caller imports it.
    QString Gravar(const QStringList &linhas, const QString &nome = QStringLiteral("pagar.txt"))
    {
        const QString arquivo = tmp.caminho(nome);
        QFile f(arquivo);
        // An ASSERT cannot be used here, because it returns without a value and this method
        // returns the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        return arquivo;
    }
};

TEST_F(ImportacaoContasAPagar, CadaDocumentoGravadoSozinhoERecusadosListados)
{
    const QString arquivo = Gravar({Cabecalho(QStringLiteral("000101"), 10000, 30000), Parcela(QStringLiteral("000101"), 20000),
                                    Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 10000), Rateio(QStringLiteral("3.01"), QStringLiteral("1.2"), 20000),
                                    // no number: it and its records make nothing, nor go into 101
                                    Cabecalho(QStringLiteral("000000"), 5000), Parcela(QStringLiteral("000000"), 5000),
                                    Rateio(QStringLiteral("3.01"), QStringLiteral("9.9"), 5000),
                                    // classified short of the document's value: the editor refuses it
                                    Cabecalho(QStringLiteral("000102"), 7000, 9000),
                                    Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 7000),
                                    Cabecalho(QStringLiteral("000103"), 4000),
                                    Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 4000)});
    const dbtools::TResultadoDaImportacaoAPagar r = dbtools::ImportarContasAPagar(arquivo, QStringLiteral("tester"));
    QStringList mensagens;
    for (const auto &l : r.Linhas)
        mensagens << QStringLiteral("%1 %2 %3").arg(l.Linha).arg(l.Gravado).arg(l.Mensagem);
    SCOPED_TRACE(mensagens.join(u'\n').toStdString());
    // Six lines from four headers: one each for 101, 102 and 103, and three for the header
    // numbered 0, because its two records are listed on their own.
    ASSERT_EQ(r.Linhas.size(), 6u);
    EXPECT_EQ(r.Gravados, 2);
    EXPECT_TRUE(r.Erros);
    EXPECT_EQ(r.Linhas[0].Mensagem, QString::fromUtf8(dbtools::kImportadoComSucesso));
    EXPECT_GT(r.Linhas[0].Numint, 0);
    // Index 1 is the header without a number; the two that follow are its instalment and its
    // apportionment, identified by their place in the file.
    EXPECT_EQ(r.Linhas[1].Mensagem, QString::fromUtf8("O Número do documento é obrigatório."));
    EXPECT_EQ(r.Linhas[2].Linha, 6);
    EXPECT_EQ(r.Linhas[3].Linha, 7);
    EXPECT_FALSE(r.Linhas[4].Gravado);
    EXPECT_EQ(r.Linhas[4].Numint, 0);
    // Document 102 declares 90,00 but only 70,00 is apportioned. It lies between two good
    // documents, so 103 shows that a refusal does not stop the run.
    EXPECT_EQ(r.Linhas[4].Mensagem, QString::fromUtf8("Valor total da classificação por categoria não confere com o valor do documento"));
    EXPECT_EQ(r.Linhas[4].Numdoc.toInt(), 102) << "the refused document's own values";
    EXPECT_TRUE(r.Linhas[5].Gravado);

    // The detail tables keep this key in their NUMDOC column, and not the number 101 printed on
    // the document.
    const qint64 primeiro = r.Linhas[0].Numint;
    // VALOR is the first instalment and VALORLCTO the whole document, so 101 shows 100 and 300
    // while 103, with one instalment, shows 40 twice.
    EXPECT_EQ(Linhas(QStringLiteral("select NUMDOC, TIPO, FormaDePagamento, LOCAL, FORNECEDOR, VALOR, VALORLCTO from DOCPAG order by NUMDOC")),
              QStringLiteral("101|Comum|Faturamento|1|42|100|300|\n103|Comum|Faturamento|1|42|40|40|\n"));
    EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, CONTACC, VALOR from DOCPAGCC where NUMDOC = %1 order by CONTACC").arg(primeiro)),
              QStringLiteral("3.01|1.1|100|\n3.01|1.2|200|\n"));
    // The two cost-centre lines share category 3.01, so the category has one row with 100 + 200 =
    // 300.
    EXPECT_EQ(Linhas(QStringLiteral("select CONTAEV, VALOR from DOCPAGEV where NUMDOC = %1").arg(primeiro)), QStringLiteral("3.01|300|\n"));
    // Cost centre 9.9 appears only under the header numbered 0, so finding it would mean that its
    // record had gone into another document.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAGCC where CONTACC = '9.9'")), QStringLiteral("0|\n"));
    // The first instalment stays in the document itself, so 101 leaves only its 200,00 here and
    // 103 leaves nothing.
    EXPECT_EQ(Linhas(QStringLiteral("select VALOR from DOCPAGVC")), QStringLiteral("200|\n")) << "only the file's instalment";

    // the same bytes again, under another name: refused, nothing doubled
    QFile::copy(arquivo, tmp.caminho(QStringLiteral("outro.txt")));
    try {
        dbtools::ImportarContasAPagar(tmp.caminho(QStringLiteral("outro.txt")), QStringLiteral("tester"));
        ADD_FAILURE() << "imported twice";
    } catch (const EErro &e) {
        // Only the beginning is compared, because what follows depends on when the first import
        // ran. The name in the message is that of the file offered now.
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QString::fromUtf8("O arquivo 'outro.txt' já foi importado em "))) << e.what();
    }
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG")), QStringLiteral("2|\n"));
}

// A file the layout refuses writes nothing; one whose every document is refused keeps no digest:
// run again it is refused by the editor once more, not as imported.
TEST_F(ImportacaoContasAPagar, NadaGravadoNaoGuardaOResumo)
{
    // The second record is a complete header whose first character was changed from 1 to 4, so its
    // type is wrong and its length is not. The good header before it must not be saved either.
    const QString ruim = Gravar({Cabecalho(QStringLiteral("000201"), 100), QStringLiteral("4") + Cabecalho(QStringLiteral("000202"), 1).mid(1)},
                                QStringLiteral("ruim.txt"));
    EXPECT_THROW(dbtools::ImportarContasAPagar(ruim, QStringLiteral("tester")), EErro);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from ArquivosImportados")), QStringLiteral("0|\n"));

    // no apportionment: "Você deve distribuir as categorias"
    const QString arquivo = Gravar({Cabecalho(QStringLiteral("000301"), 100)});
    // The second round must give the same refusal as the first. If the first had stored the file's
    // digest, the second would throw instead.
    for (int vez = 0; vez < 2; ++vez) {
        const auto r = dbtools::ImportarContasAPagar(arquivo, QStringLiteral("tester"));
        ASSERT_EQ(r.Linhas.size(), 1u);
        EXPECT_FALSE(r.Linhas[0].Gravado);
        EXPECT_EQ(r.Linhas[0].Mensagem, QString::fromUtf8("Você deve distribuir as categorias"));
        EXPECT_EQ(r.Gravados, 0);
        EXPECT_EQ(Linhas(QStringLiteral("select count(*) from ArquivosImportados")), QStringLiteral("0|\n"));
    }
    // This covers both files of the test, the one with the wrong record type and the one whose
    // document was refused.
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG")), QStringLiteral("0|\n"));
}

// The progress window's lines come as each document is saved; a cancel stops before the next
// document, those saved staying, and the file is then refused as imported so none is doubled.
TEST_F(ImportacaoContasAPagar, CancelamentoParaAntesDoProximoDocumento)
{
    const QString arquivo = Gravar({Cabecalho(QStringLiteral("000401"), 1000), Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 1000),
                                    Cabecalho(QStringLiteral("000402"), 2000), Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 2000),
                                    Cabecalho(QStringLiteral("000403"), 3000), Rateio(QStringLiteral("3.01"), QStringLiteral("1.1"), 3000)});
    int maximo = 0, perguntas = 0;
    QStringList vistas;
    dbtools::TAndamentoAPagar a;
    // The three callbacks record the bar's maximum, the number of each document listed and how
    // often the import asks about a cancel.
    a.Maximo = [&](int n) { maximo = n; };
    a.Linha = [&](const dbtools::TLinhaDaImportacaoAPagar &l) { vistas << QString::number(l.Numdoc.toInt()); };
    // The first question is answered no and the second yes. As it is asked before each document,
    // 401 is saved and the run stops before 402.
    a.Cancelado = [&] { return ++perguntas > 1; };
    const auto r = dbtools::ImportarContasAPagar(arquivo, QStringLiteral("tester"), a);
    // The maximum counts the documents, three, and not the six lines of the file.
    EXPECT_EQ(maximo, 3);
    EXPECT_TRUE(r.Cancelada);
    EXPECT_EQ(r.Gravados, 1);
    EXPECT_EQ(vistas, QStringList{QStringLiteral("401")}) << "each line as it came";
    EXPECT_EQ(Linhas(QStringLiteral("select NUMDOC from DOCPAG")), QStringLiteral("401|\n"));
    EXPECT_THROW(dbtools::ImportarContasAPagar(arquivo, QStringLiteral("tester")), EErro);
    EXPECT_EQ(Linhas(QStringLiteral("select count(*) from DOCPAG")), QStringLiteral("1|\n"));
}


// The window keeps its origin's index with its placement, whichever way it closes.
TEST(JanelaDaImportacaoAPagar, IndiceDaOrigemGuardadoComAJanela)
{
    testsupport::PastaTemporaria pasta;
    // The two windows below share this temporary root, so the second can find only what the first
    // one stored.
    settings::setRootForTests(pasta.caminho());
    {
        TImportacaoDados j;
        EXPECT_TRUE(j.rbtArquivoTexto->isChecked()) << "the default";
        // A fallback of -1 tells a missing entry from index 0, which is a real choice.
        EXPECT_EQ(j.Memoria.readInteger(QStringLiteral("rgbOrigem.ItemIndex"), -1), -1) << "nothing kept yet";
        // "Cancelar" is used on purpose: the index must be stored even when nothing was imported.
        j.btnCancelar->click();
    }
    {
        TImportacaoDados j;
        // Index 0 is the text file, the default that was marked when the first window closed. The
        // entry is now there, so the fallback is not returned.
        EXPECT_EQ(j.Memoria.readInteger(QStringLiteral("rgbOrigem.ItemIndex"), -1), 0);
        EXPECT_TRUE(j.rbtArquivoTexto->isChecked());
    }
    settings::setRootForTests({});
}
}
