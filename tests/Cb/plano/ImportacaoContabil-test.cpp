// The journal-entry import of fixed-position records from a fixture file: the amounts as integer
// and cents whatever the workstation, the line count and the balances checked (at a record "5" and
// where an entry ends without one), every fault leaving the tables as they were, a file imported
// once.
#include "Cb/PlanoDeContas.h"
#include "Cb/plano/ImportacaoContabil.h"
#include "Repositorio/core/Excecoes.h"
#include "database/procedures/PlanoDeContas.h"
#include "platform/db/Field.h"
#include "support/ModuloConectado.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns raw bytes, because the tests depend on the file's 8-bit text and its CR LF endings. The
// path starts at TESSELA_SOURCE_DIR, and a file that can't be opened fails the expectation and
// gives empty content.
QByteArray Fixture()
{
    QFile f(qEnvironmentVariable("TESSELA_SOURCE_DIR") + QStringLiteral("/tests/Cb/plano/importacao/lancamentos.txt"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    return f.readAll();
}

// Runs the import function itself against the database, without a window. Files are written by
// `gravar`, imported through `erro` when a refusal is expected, and the tables compared before and
// after with `conteudo`.
class ImportacaoContabil : public ModuloConectado {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        ModuloConectado::SetUp();
        if (!ModuloDados)
            return;
        // The plan carries its own mask and starts on 2024-01-01, before the fixture's entries of
        // March 2025.
        ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2024-01-01 00:00:00', 'X.X.XX')"));
        ModuloDados->EmpresaAdm.execute(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_NATCTA, A01_TIPCTA) values "
                                                       "(1, '1101', 'Caixa', 'D', 'A'), (1, '3070', 'Despesas', 'D', 'A')"));
    }
    // Writes into the test's temporary folder and returns the full path, which the importer's
    // messages quote. The QFile closes as the function returns, so the content is on disk before
    // the import opens it.
    QString gravar(const QString &nome, const QByteArray &conteudo)
    {
        const QString caminho = pasta.caminho(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }
    // Imports the file and returns the message of the failure, or an empty string when the import
    // went through. The record being read, `lido`, is dropped here.
    static QString erro(const QString &arquivo)
    {
        ctb::TRegistroLido lido;
        try {
            ctb::ImportarLancamentos(arquivo, lido);
        } catch (const EErro &e) {
            return e.Mensagem();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // All columns of the entries, their headers and the list of imported files as one text, in key
    // order so that equal tables give equal texts. Comparing it before and after a refusal shows a
    // leftover in any of the three.
    static QString conteudo()
    {
        QString texto;
        for (const char *sql : {"select * from LCBA2 order by ID", "select * from LCBA2Hdr order by NUMLCT",
                                "select * from ImportacaoContabilArquivo order by ID"}) {
            db::Dataset d;
            d.setConnection(&ModuloDados->Empresa);
            d.setSql(QString::fromLatin1(sql));
            d.open();
            for (d.first(); !d.eof(); d.next()) {
                for (int i = 0; i < d.fieldCount(); ++i)
                    texto += d.field(i).asString() + u'|';
                texto += u'\n';
            }
        }
        return texto;
    }
    // One text per journal line, in the order of writing, with the header's date and branch joined
    // in. It keeps just the columns the import fills from the file, plus the plan number.
    static QStringList linhas()
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select h.Data, h.Filial, l.A02_CODCTA, l.A02_D_C, l.A02_VALOR, l.A02_HISTOR, l.CONTACC, l.NUMCAD, l.NUMPLC "
                                "from LCBA2 l join LCBA2Hdr h on h.NUMLCT=l.A02_NUMLCT order by l.ID"));
        d.open();
        QStringList r;
        // Each arg call fills the lowest-numbered places still open, so the calls have to follow
        // the column order: four texts, then the amount, three texts more and the plan number. The
        // amount is formatted with two decimals, 10 giving "10.00".
        for (d.first(); !d.eof(); d.next())
            r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                     .arg(d.field(0).asDateTime().date().toString(Qt::ISODate), d.field(1).asString(), d.field(2).asString(), d.field(3).asString())
                     .arg(d.field(4).asFloat(), 0, 'f', 2)
                     .arg(d.field(5).asString(), d.field(6).asString(), d.field(7).asString())
                     .arg(d.field(8).asInteger());
        return r;
    }
    // Google Test builds a new fixture object for each test, so every test has a folder of its
    // own.
    testsupport::PastaTemporaria pasta;
};

}

TEST_F(ImportacaoContabil, ArquivoDoFixtureGravaCadaLinhaComoEsta)
{
    const QString arquivo = gravar(QStringLiteral("lancamentos.txt"), Fixture());
    ctb::TRegistroLido lido;
    // The result counts entries, not lines: 2 here, for four rows in LCBA2.
    EXPECT_EQ(ctb::ImportarLancamentos(arquivo, lido), 2);
    // "0000000001234" and "56" are 1234.56; the 8-bit history read as such; person 0 is none.
    EXPECT_EQ(linhas(), (QStringList{QStringLiteral("2025-03-10|001|3070|D|1234.56|Pagamento de serviço||12|1"),
                                     QStringLiteral("2025-03-10|001|1101|C|1234.56|Pagamento de serviço|||1"),
                                     QStringLiteral("2025-03-11||3070|D|10.00|Tarifa|101||1"),
                                     QStringLiteral("2025-03-11||1101|C|10.00|Tarifa|||1")}));
    {
        db::Dataset d;
        d.setConnection(&ModuloDados->Empresa);
        d.setSql(QStringLiteral("select count(*) from LCBA2Hdr where Tipo='Comum' and DataDeInclusao is not null"));
        d.open();
        // Both headers carry the type "Comum" and an inclusion date, neither of which `linhas`
        // shows.
        EXPECT_EQ(d.field(0).asInteger(), 2);
    }
    // The same content again, under another name too: refused by its digest.
    const QString antes = conteudo();
    // The message names the path being imported now, so it can be compared with `arquivo`.
    EXPECT_TRUE(erro(arquivo).startsWith(QStringLiteral("Arquivo %1 já foi importado").arg(arquivo))) << erro(arquivo).toStdString();
    EXPECT_TRUE(erro(gravar(QStringLiteral("outro-nome.txt"), Fixture())).contains(QStringLiteral("já foi importado")));
    // Covers both refusals above, including the list of imported files, which must not gain a
    // second row.
    EXPECT_EQ(conteudo(), antes);
}

TEST_F(ImportacaoContabil, CadaFalhaRecusaOArquivoInteiro)
{
    const QByteArray base = Fixture();
    QByteArray semSeContar = base;
    // The file declares its own number of lines, 8, and this copy declares 7. The line end in the
    // pattern ties the match to the end of a record.
    semSeContar.replace("000008\r\n", "000007\r\n");
    // the last entry, without a record "5", a cent off
    QByteArray desbalanceado = base;
    // Side, thirteen digits of integer part, two of cents and the history: a debit of 10.00. The
    // pieces are separate literals so that each field can be seen.
    const QByteArray debito = "D" "0000000000010" "00" "Tarifa";
    // Makes the debit 10.01 against a credit of 10.00. The new text is as long as the old, so the
    // fixed positions after it don't move.
    desbalanceado.replace(desbalanceado.indexOf(debito), debito.size(), "D" "0000000000010" "01" "Tarifa");
    QByteArray contaDeFora = base;
    // Only the account's four digits change, 1101 to 9999, an account the plan from SetUp doesn't
    // have.
    contaDeFora.replace("21101", "29999");
    QByteArray cadastroEmBranco = base;
    // Six blanks in the place of person 12. A zero means no person, but a blank is not read as
    // zero and refuses the file.
    cadastroEmBranco.replace("000012\r\n", "      \r\n");
    // Each copy has a single fault, so the message expected can only come from that fault. The
    // text is a fragment, as the full message may also name the file.
    const struct {
        const char *nome;
        QByteArray conteudo;
        QString erro;
    } casos[] = {
        {"sem-se-contar.txt", semSeContar, QStringLiteral("está com formato incorreto")},
        {"desbalanceado.txt", desbalanceado, QStringLiteral("está com lançamentos desbalanceados")},
        {"conta-de-fora.txt", contaDeFora, QStringLiteral("Conta '9999' não é uma conta analítica ativa")},
        {"cadastro-em-branco.txt", cadastroEmBranco, QStringLiteral("não é um número válido")},
    };
    const QString antes = conteudo();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = gravar(QString::fromLatin1(c.nome), c.conteudo);
        const QString e = erro(arquivo);
        EXPECT_TRUE(e.contains(c.erro)) << e.toStdString();
        // Checked after every case, so each one starts from the same untouched tables as the
        // first.
        EXPECT_EQ(conteudo(), antes);
    }
    // The same bad file once more, now with the whole message compared. It is refused for its
    // format again and not as already imported, so a refused file leaves no digest behind.
    EXPECT_EQ(erro(gravar(QStringLiteral("sem-se-contar.txt"), semSeContar)),
              QStringLiteral("Arquivo %1 está com formato incorreto").arg(pasta.caminho(QStringLiteral("sem-se-contar.txt"))));

    // A failure of the database halfway: nothing of the file stays.
    ModuloDados->Empresa.executeNative(
        NoPostgres() ? QStringLiteral("CREATE FUNCTION falha_importacao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                                      "IF new.\"CONTACC\" = '101' THEN RAISE EXCEPTION 'falha injetada'; END IF; RETURN new; END $$; "
                                      "CREATE TRIGGER falha_importacao BEFORE INSERT ON \"LCBA2\" FOR EACH ROW EXECUTE FUNCTION falha_importacao()")
                     : QStringLiteral("CREATE TRIGGER falha_importacao BEFORE INSERT ON LCBA2 WHEN new.CONTACC = '101' BEGIN "
                                      "SELECT RAISE(ABORT, 'falha injetada'); END"));
    // The trigger fails on cost centre 101, which only the second entry's debit has. The first
    // entry comes before it in the file, so its rows have to be undone as well for the tables to
    // match.
    EXPECT_TRUE(erro(gravar(QStringLiteral("lancamentos.txt"), base)).contains(QStringLiteral("falha injetada")));
    EXPECT_EQ(conteudo(), antes);
}

// Reading alone, with no database and no fixture class: the same eight records in three encodings
// and line endings must give the same entries.
TEST(ImportacaoContabilLeitura, UnicodeComMarcaEFinsDeLinha)
{
    const QByteArray latin1 = Fixture();
    // The fixture decoded from Latin-1 and written again as UTF-8 behind its byte order mark. The
    // next line also gives it bare LF endings.
    QByteArray utf8 = "\xEF\xBB\xBF" + QString::fromLatin1(latin1).toUtf8();
    utf8.replace("\r\n", "\n");
    QByteArray soCR = latin1;
    // The old form with CR alone, still in Latin-1.
    soCR.replace("\r\n", "\r");
    for (const QByteArray &c : {latin1, utf8, soCR}) {
        const std::vector<QString> l = ctb::LinhasDoArquivo(c);
        // CR LF has to count as one line end. Taken as two it would give extra lines, and the
        // count is checked against the number the file declares.
        ASSERT_EQ(l.size(), 8u);
        // Positions are counted in characters after decoding. The "ç" is one byte in Latin-1 and
        // two in UTF-8, so cutting the raw bytes at 47 for 20 would not give the same field in
        // both.
        EXPECT_EQ(l[1].mid(47, 20), QStringLiteral("Pagamento de serviço"));
        ctb::TRegistroLido lido;
        // The content is passed in directly and "x" is merely the file's name, so nothing is read
        // from disk.
        const auto lancamentos = ctb::LerLancamentos(QStringLiteral("x"), c, lido);
        ASSERT_EQ(lancamentos.size(), 2u);
        EXPECT_DOUBLE_EQ(lancamentos[0].Linhas[0].Valor, 1234.56);
        EXPECT_EQ(lancamentos[0].Linhas[0].Documento, QStringLiteral("NF 77"));
    }
}

// From the menu: the file named in the window, "Importar", and the progress window telling the
// result, an error with the record that was being read.
#include "Cb/plano/RegistroPlano.h"
#include "support/JanelaConectada.h"
#include "platform/settings/FormStorage.h"
#include "platform/settings/Storage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The same import driven as a user would, from the menu. The plan registrations come before the
// base SetUp and the one for this window after it, then the plan's rows are added through the
// fixture's own connection.
class JanelaImportacaoContabil : public JanelaConectada {
protected:
    void SetUp() override
    {
        database::RegistrarFuncoesDoPlanoDeContas();
        RegistrarPlanoDeContas();
        JanelaConectada::SetUp();
        RegistrarPlanoContabil();
        executar(QStringLiteral("insert into LCBA1Hdr (NUMPLC, Data, MASCPCONTA) values (1, '2020-01-01 00:00:00', 'X.X.XX')"));
        executar(QStringLiteral("insert into LCBA1 (NUMPLC, A01_CODCTA, A01_DESCTA, A01_TIPCTA, A01_NATCTA) values "
                                "(1, '1101', 'Caixa', 'A', 'D'), (1, '3070', 'Despesas', 'A', 'D')"));
    }
    // Nothing hands the progress window to the test, so it is searched among all the application's
    // widgets. Hidden ones are passed over, and the result is null when none is showing.
    TImportacaoCBEvolucao *evolucao() const
    {
        TImportacaoCBEvolucao *e = nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *x = qobject_cast<TImportacaoCBEvolucao *>(w); x && x->isVisible())
                e = x;
        return e;
    }
    testsupport::PastaTemporaria pasta;
};

}

TEST_F(JanelaImportacaoContabil, ArquivoImportadoPeloMenuEUmaSegundaVezRecusado)
{
    const QString arquivo = pasta.caminho(QStringLiteral("lancamentos.txt"));
    {
        // The inner block closes the file, so that its content is written out before the window
        // imports it.
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Fixture());
    }
    abrir();
    janela->SelecionarSistema(QStringLiteral("CD"));
    auto *j = peloMenu<TImportacaoContabil>("imnImportacaoContabilPadrao");
    ASSERT_NE(j, nullptr) << mostrado().toStdString();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Lançamentos Contábeis - Importação"));
    digitar(j->edtArquivo, arquivo);
    QTest::mouseClick(j->btnImportar, Qt::LeftButton);
    // The import has finished by the time the click returns, and the progress window stays open
    // with the result.
    TImportacaoCBEvolucao *e = evolucao();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->lblFase->text(), QStringLiteral("Importação concluída"));
    EXPECT_EQ(e->lstInfo->topLevelItemCount(), 0);
    // Two entries of two lines each.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2")).toInt(), 4);
    // Must be closed before the second import, or `evolucao` could find this window instead of the
    // new one.
    e->close();

    QTest::mouseClick(j->btnImportar, Qt::LeftButton);
    e = evolucao();
    ASSERT_NE(e, nullptr);
    // Stops here on failure, as the item at index 0 is read next.
    ASSERT_EQ(e->lstInfo->topLevelItemCount(), 1);
    EXPECT_TRUE(e->lstInfo->topLevelItem(0)->text(0).startsWith(QStringLiteral("Arquivo %1 já foi importado").arg(arquivo)));
    EXPECT_EQ(e->lblImprimirInfo->text(), QStringLiteral("<a href=\"#\">Imprimir (Importação não foi totalmente realizada, há erros)</a>"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from LCBA2")).toInt(), 4);
    // the link prints the error list under its title
    QString titulo;
    QStringList impressos;
    // The hook is shared by the whole program and the replacement refers to local variables, so
    // the previous one is kept and put back straight after the link is used, before any check that
    // could leave the test.
    const auto anterior = GanchosEvolucao().imprimirLista;
    GanchosEvolucao().imprimirLista = [&](const QString &t, const QTreeWidget &lista) {
        titulo = t;
        for (int i = 0; i < lista.topLevelItemCount(); ++i)
            impressos << lista.topLevelItem(i)->text(0);
    };
    // Emits the label's signal as a click on its link would, with the "#" that the text has as its
    // address.
    emit e->lblImprimirInfo->linkActivated(QStringLiteral("#"));
    GanchosEvolucao().imprimirLista = anterior;
    EXPECT_EQ(titulo, QStringLiteral("Lançamentos Contábeis Importação: Listagem de erros"));
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_TRUE(impressos[0].startsWith(QStringLiteral("Arquivo %1 já foi importado").arg(arquivo)));
    e->close();

    // Closed and opened again, the window offers the file last named.
    QTest::mouseClick(j->btnCancelar, Qt::LeftButton);
    // Lets the closing finish what it left queued before the menu opens the window again.
    QApplication::processEvents();
    auto *k = peloMenu<TImportacaoContabil>("imnImportacaoContabilPadrao");
    ASSERT_NE(k, nullptr) << mostrado().toStdString();
    EXPECT_EQ(k->edtArquivo->text(), arquivo);
    // kept per user under the general key, whatever the system or company
    const settings::FormStorage geral(std::make_shared<settings::RegistryStorage>(QStringLiteral("Software\\QVR\\Geral")),
                                      QStringLiteral("ImportacaoContabil"));
    // Read through a separate storage object, so the value is known to be stored and not just kept
    // by the window.
    EXPECT_EQ(geral.readText(QStringLiteral("edtArquivo.Text")), arquivo);
}
