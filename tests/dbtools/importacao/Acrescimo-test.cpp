// The import's run and the append of .DBF files, on a company made by the program: the files'
// order and their tables, the run going on past a failed item and stopping at a cancel, and a
// file appended whole in one transaction with its digest, moved only after the commit, left in
// place by a refused record, a failed commit or a digest already imported, also by another desk.
#include "Repositorio/core/Dicionario.h"
#include "Repositorio/core/Excecoes.h"
#include "dbtools/importacao/Importacao.h"
#include "platform/db/Catalog.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "support/ArquivoDbf.h"
#include "support/ModuloConectado.h"

#include <QCoreApplication>
#include <cmath>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>
#include <tuple>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

using dbtools::TErroDaImportacao;

// Only the name is filled in, which is what the column searches below compare.
db::ColumnInfo Coluna(const char *nome)
{
    db::ColumnInfo c;
    c.name = QString::fromLatin1(nome);
    return c;
}

TEST(ArquivosDaImportacao, ListagemOrdemEMotor)
{
    testsupport::PastaTemporaria tmp;
    // The files are empty: the listing goes by the name alone, whatever its case, and nota.txt has
    // to drop out.
    for (const char *nome : {"cliente.dbf", "OUTRO.DBF", "Cadastro.Dbf", "nota.txt"}) {
        QFile f(tmp.caminho(QString::fromLatin1(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList arquivos = dbtools::ListarArquivosDbf(tmp.caminho());
    EXPECT_EQ(arquivos, (QStringList{QStringLiteral("CADASTRO.DBF"), QStringLiteral("CLIENTE.DBF"), QStringLiteral("OUTRO.DBF")}))
        << "upper-cased, only the .DBF";

    struct Caso {
        QStringList achados, ordem;
    };
    // The second case shows that the order comes from exchanges and not from a stable sort. DOCPAG
    // changes places with A, DOCREC with DOCRECIT, then DOCRECIT with B, which leaves B before A
    // at the end. Names with no set place, such as X and Y, stay as found.
    const Caso casos[] = {
        {{"CLIENTE.DBF", "OUTRO.DBF", "CADASTRO.DBF"}, {"CADASTRO.DBF", "CLIENTE.DBF", "OUTRO.DBF"}},
        {{"A.DBF", "DOCRECIT.DBF", "B.DBF", "DOCREC.DBF", "DOCPAG.DBF"}, {"DOCPAG.DBF", "DOCREC.DBF", "DOCRECIT.DBF", "B.DBF", "A.DBF"}},   // as the exchanges leave them
        {{"X.DBF", "Y.DBF"}, {"X.DBF", "Y.DBF"}},
    };
    for (const Caso &c : casos) {
        QStringList l = c.achados;
        dbtools::OrdenarArquivosDbf(l);
        EXPECT_EQ(l, c.ordem) << c.achados.join(u' ').toStdString();
    }

    // xBase names are ten characters long at most
    const std::vector<db::ColumnInfo> soLongo{Coluna("NUMERO"), Coluna("NUMEROCONTRATO")};
    // NUMEROCONT is the first ten characters of NUMEROCONTRATO, so it finds that column when there
    // is no better one. With both present the column of exactly that name wins, in any case and
    // although it stands second. NUMEROCON has nine characters, so it can't be a name cut at ten
    // and finds nothing.
    const std::vector<db::ColumnInfo> osDois{Coluna("NUMEROCONTRATO"), Coluna("NumeroCont")};
    EXPECT_EQ(dbtools::LocalizarCampoDestino(soLongo, QStringLiteral("NUMEROCONT"))->name, QStringLiteral("NUMEROCONTRATO"));
    EXPECT_EQ(dbtools::LocalizarCampoDestino(osDois, QStringLiteral("NUMEROCONT"))->name, QStringLiteral("NumeroCont"));
    EXPECT_EQ(dbtools::LocalizarCampoDestino(soLongo, QStringLiteral("NUMEROCON")), nullptr);

    EXPECT_EQ(dbtools::MensagemDoMotor(-60, QStringLiteral("d4top"), QStringLiteral("C:\\ORIGEM\\CLIENTE")),
              QString::fromUtf8("Erro número -60 ao usar a função \"d4top\" no arquivo \"C:\\ORIGEM\\CLIENTE\""));
    // Zero and positive codes are ordinary answers of the engine and must not raise.
    EXPECT_NO_THROW(dbtools::VerificarErroDoMotor(3, QStringLiteral("d4skip"), {}));
    EXPECT_NO_THROW(dbtools::VerificarErroDoMotor(0, QStringLiteral("d4skip"), {}));
}

TEST(ExecucaoDaImportacao, ModosItensFalhasECancelamento)
{
    // The dictionary is shared by the whole process and another test may have started it already.
    // This test has no fixture to do it.
    if (!DicionarioIniciado())
        IniciarDicionario();
    struct Modo {
        bool dos, acrescentar, caixa;
        dbtools::EModoDeImportacao modo;
    };
    using M = dbtools::EModoDeImportacao;
    // Appending wins over the DOS version when both are ticked. The cash sales mode needs more
    // than its own flag: with all three set it is chosen, while alone it gives the plain transfer.
    for (const Modo &m : {Modo{false, false, false, M::Transferencia}, Modo{true, false, false, M::VersaoDOS},
                          Modo{false, true, false, M::Acrescentar}, Modo{true, true, false, M::Acrescentar},
                          Modo{true, true, true, M::VendasCaixa}, Modo{false, false, true, M::Transferencia}})
        EXPECT_EQ(dbtools::ModoDaImportacao(m.dos, m.acrescentar, m.caixa).Modo, m.modo);

    const TInfoTabelaDicionario *cliente = ObterInfoTabela(QStringLiteral("CLIENTE"));
    const TInfoTabelaDicionario *contatos = ObterInfoTabela(QStringLiteral("CONTATOS"));
    // XYZ.DBF carries no table. The run has to deal with it by itself, because the import callback
    // below reads the table's name without testing the pointer.
    const std::vector<dbtools::TItemDaImportacao> itens{
        {QStringLiteral("XYZ.DBF"), nullptr}, {QStringLiteral("CLIENTE.DBF"), cliente}, {QStringLiteral("CONTATOS.DBF"), contatos}};

    struct Caso {
        const char *descricao;
        M modo;
        bool falhaNoCliente, abortaNoCliente, cancelaNoCliente;
        QStringList importados;
        std::vector<QStringList> erros;
        bool erro, cancelada;
        int avancos;
    };
    // A missing table is listed when appending but doesn't set the result's Erro, while a raised
    // item sets it. An abort sets Erro without being listed. The progress moves three steps for
    // three items, the missing and the failed ones included, but only one when the cancel comes
    // during the second item.
    const Caso casos[] = {
        {"all succeed", M::Acrescentar, false, false, false, {"CLIENTE", "CONTATOS"},
         {{"XYZ.DBF", "", QString::fromUtf8("Tabela não encontrada no dicionário de dados"), ""}}, false, false, 3},
        {"cash sales list no missing table", M::VendasCaixa, false, false, false, {"CLIENTE", "CONTATOS"}, {}, false, false, 3},
        {"an item that raises is listed, the run goes on", M::Acrescentar, true, false, false, {"CLIENTE", "CONTATOS"},
         {{"XYZ.DBF", "", QString::fromUtf8("Tabela não encontrada no dicionário de dados"), ""}, {"CLIENTE", "", "falhou", ""}}, true,
         false, 3},
        {"an abort is not listed", M::VendasCaixa, false, true, false, {"CLIENTE", "CONTATOS"}, {}, true, false, 3},
        {"a cancel ends the run after its item", M::VendasCaixa, false, false, true, {"CLIENTE"}, {}, false, true, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.descricao);
        // Everything the callbacks write to is made anew for each case and captured by reference,
        // so it has to outlive the call to ExecutarImportacao.
        QStringList importados, fases;
        std::vector<QStringList> erros;
        int avancos = 0;
        bool cancelar = false;
        dbtools::TAndamentoDaImportacao a;
        a.Fase = [&](const QString &f) { fases << f; };
        a.Cancelado = [&] { return cancelar; };
        a.Erro = [&](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        a.AvancarGeral = [&] { ++avancos; };
        // The list of modes is indexed by the enum's value, so the two must keep the same order.
        const auto r = dbtools::ExecutarImportacao(dbtools::ModosDeImportacao()[size_t(c.modo)], itens,
                                                   [&](const dbtools::TItemDaImportacao &i) {
                                                       importados << i.Tabela->Nome;
                                                       // Only CLIENTE misbehaves. CONTATOS comes after it,
                                                       // so its presence among the imported shows whether
                                                       // the run went on.
                                                       if (i.Tabela != cliente)
                                                           return;
                                                       if (c.falhaNoCliente)
                                                           throw EErro(QStringLiteral("falhou"));
                                                       if (c.abortaNoCliente)
                                                           throw EAbort();
                                                       // The item itself ends normally and only raises the
                                                       // flag that Cancelado answers with. That is why
                                                       // CLIENTE is among the imported and no error is
                                                       // listed, while CONTATOS is never reached.
                                                       cancelar = c.cancelaNoCliente;
                                                   },
                                                   a);
        EXPECT_EQ(importados, c.importados);
        EXPECT_EQ(erros, c.erros);
        EXPECT_EQ(r.Erro, c.erro);
        EXPECT_EQ(r.Cancelada, c.cancelada);
        EXPECT_EQ(avancos, c.avancos);
        // The closing phase depends on the cancel alone: a run with failed items still ends as
        // concluded.
        EXPECT_EQ(fases.last(), c.cancelada ? QString::fromUtf8("Importação cancelada") : QString::fromUtf8("Importação concluída"));
        EXPECT_TRUE(fases.contains(QStringLiteral("Importando tabela \"CLIENTE\" - %1...").arg(cliente->Descricao)));
    }
}

// CONTATOS as the former system wrote it: its key, a name in code page 850, a complement under
// the ten characters of its xBase name, a birth date; the second record deleted.
const std::vector<teste::CampoDbf> kCampos{
    {"IDCONTATO", 'N', 9}, {"NUMCAD", 'N', 9}, {"NOME", 'C', 30}, {"COMPLEMENT", 'C', 20}, {"DATNASC", 'D', 8}};

// The values follow the order of kCampos. The keys are primeiro, primeiro + 1 for the deleted
// record and primeiro + 2, so 501 leaves 501 and 503 in the table. The leading blanks of Maria and
// the date made of eight blanks are there to be trimmed and to become null.
std::vector<teste::RegistroDbf> Registros(int primeiro)
{
    return {{{primeiro, 10, QString::fromUtf8("João da Conceição"), QStringLiteral("sala 2"), QStringLiteral("19800229")}},
            {{primeiro + 1, 10, QStringLiteral("apagado"), QString(), QString()}, true},
            {{primeiro + 2, 11, QStringLiteral("  Maria"), QString(), QStringLiteral("        ")}}};
}

// Each test gets its own source folder under the temporary one. The list erros grows over the
// calls of a test, so a test that counts errors after a second import clears it first.
class Acrescimo : public ModuloConectado {
protected:
    void SetUp() override
    {
        ModuloConectado::SetUp();
        origem = tmp.caminho(QStringLiteral("origem"));
        QDir().mkpath(origem);
    }
    // Gives the first field of the first row, so it serves for reading a single key as well as for
    // counting. The query must return a row.
    static qint64 Contar(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        return q.field(0).value().toLongLong();
    }
    // The folder, the conversion and the operator are set after the copy and override whatever
    // extra carries; other options, such as AntesDeConfirmar, pass through. A test that needs
    // another folder or no conversion has to call AcrescentarArquivoDbf itself.
    dbtools::EFimDoAcrescimo Acrescentar(db::Connection &c, const dbtools::TOpcoesDoAcrescimo &extra = {})
    {
        dbtools::TOpcoesDoAcrescimo o = extra;
        o.Pasta = origem;
        o.ConverterOem = true;
        o.Operador = QStringLiteral("admin");
        dbtools::TAndamentoDaImportacao a;
        a.Erro = [this](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        // The name is given in capitals, as the listing gives it, while the file on disk is
        // contatos.dbf. The import has to find it regardless of case, also where the file system
        // tells the two apart.
        return dbtools::AcrescentarArquivoDbf(c, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a);
    }
    QString arquivo() const { return QDir(origem).filePath(QStringLiteral("contatos.dbf")); }
    // The moved file keeps the name it had on disk, in small letters, not the one the import was
    // called with.
    QString importado() const { return QDir(origem).filePath(QStringLiteral("Importado/contatos.dbf")); }

    QString origem;
    std::vector<QStringList> erros;
};

TEST_F(Acrescimo, ArquivoInteiroMovidoDepoisDoCommitESoUmaVez)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    teste::GravarDbf(arquivo(), kCampos, Registros(501));
    // Read before the import, which moves the file away; the end of the test compares the moved
    // file with these bytes.
    const QByteArray bytes = testsupport::LerArquivo(arquivo());

    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Importado);
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select IdContato, Numcad, Nome, Complemento, Datnasc from CONTATOS order by IdContato"));
    q.open();
    ASSERT_EQ(q.recordCount(), 2) << "the deleted record is not appended";
    EXPECT_EQ(q.field(0).asInteger(), 501) << "the file's own key";
    EXPECT_EQ(q.field(2).asString(), QString::fromUtf8("João da Conceição"));
    EXPECT_EQ(q.field(3).asString(), QStringLiteral("sala 2")) << "COMPLEMENT is Complemento";
    EXPECT_EQ(q.field(4).asDateTime().date(), QDate(1980, 2, 29));
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 503);
    EXPECT_EQ(q.field(2).asString(), QStringLiteral("Maria"));
    EXPECT_TRUE(q.field(3).isNull()) << "a blank field is left out";
    EXPECT_TRUE(q.field(4).isNull());
    EXPECT_FALSE(QFile::exists(arquivo()));
    EXPECT_TRUE(QFile::exists(importado()));

    // the next contact typed takes a key after the imported ones, on either engine
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (12, 'novo')"));
    // 503 is the highest imported key, so the next is 504. On PostgreSQL a sequence doesn't
    // advance when rows bring their own keys, so the import has to move the numbering itself or
    // this insert would take a key from before the imported ones.
    EXPECT_EQ(Contar(QStringLiteral("select IdContato from CONTATOS where Nome = 'novo'")), 504);

    // the same bytes again, from wherever they were copied
    QFile::copy(importado(), arquivo());
    // The second import is refused for the content: the file was copied back under its old name
    // and nothing in the folder tells that it was read before.
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0][2].startsWith(QString::fromUtf8("O arquivo 'contatos.dbf' já foi importado em "))) << erros[0][2].toStdString();
    EXPECT_TRUE(QFile::exists(arquivo())) << "the refused file stays";
    // The two imported contacts and the one typed in, with nothing from the refused file.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 3);
    EXPECT_EQ(testsupport::LerArquivo(importado()), bytes);
}

// The name in the page the header names: converted from a DOS page when the box is ticked, the
// bytes taken as ANSI (1252) when not; a Windows page is read in itself either way.
TEST_F(Acrescimo, PaginaDeCodigoDoCabecalho)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    struct Caso {
        int pagina;
        bool converter;
        const char *nome;       // written, UTF-8
        const char *esperado;   // read, UTF-8
    };
    // The third and fourth cases write the same bytes, 9D A2 64 AB for "Łódź" in page 852.
    // Converted they give the name back; taken as 1252 they read as a control character, "¢", "d"
    // and "«". The 1250 pair gives the same name with the box ticked or not, because that page is
    // already a Windows one.
    const Caso casos[] = {
        {437, true, "Größe", "Größe"},
        {850, true, "Conceição", "Conceição"},
        {852, true, "Łódź", "Łódź"},
        {852, false, "Łódź", "\u009D¢d«"},
        {850, false, "Ação", "A‡Æo"},   // 0x87 is ANSI's "‡", not Latin-1's control character
        {1250, true, "Łódź", "Łódź"},
        {1250, false, "Łódź", "Łódź"},
        {1252, false, "Conceição €", "Conceição €"},
    };
    // A new key for each case keeps the rows apart and also makes the files differ. Without it the
    // second "Łódź" of page 852 would have the same bytes as the first and be refused as already
    // imported.
    int chave = 1000;
    for (const Caso &k : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.pagina).arg(k.converter).toStdString());
        erros.clear();
        teste::GravarDbf(arquivo(), kCampos, {{{++chave, 10, QString::fromUtf8(k.nome), QString(), QString()}}}, k.pagina);
        // Built by hand because the fixture's Acrescentar always turns the conversion on.
        dbtools::TOpcoesDoAcrescimo o;
        o.Pasta = origem;
        o.ConverterOem = k.converter;
        o.Operador = QStringLiteral("admin");
        dbtools::TAndamentoDaImportacao a;
        a.Erro = [this](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        ASSERT_EQ(dbtools::AcrescentarArquivoDbf(c, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a),
                  dbtools::EFimDoAcrescimo::Importado);
        EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select Nome from CONTATOS where IdContato = %1").arg(chave));
        q.open();
        EXPECT_EQ(q.field(0).asString(), QString::fromUtf8(k.esperado));
    }
}

// FoxPro's date and time ('T', binary) arrive with their time, an empty one leaves the column
// out, appended or imported table by table.
TEST_F(Acrescimo, DataEHoraDoFoxPro)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    // The field is two little-endian 32-bit integers: the Julian day number and the milliseconds
    // since midnight. 2451545 is 1 January 2000 and 59 days later is 29 February; 10:30 is 630
    // minutes, or 37,800,000 milliseconds. Eight zero bytes stand for an empty value.
    QByteArray quando(8, '\0');
    qToLittleEndian<qint32>(2451545 + 59, quando.data());   // 29 February 2000
    qToLittleEndian<qint32>((10 * 60 + 30) * 60000, quando.data() + 4);
    const std::vector<teste::CampoDbf> campos{{"NUMCAD", 'N', 9}, {"NOME", 'C', 20}, {"DATNASC", 'T', 8}};
    const std::vector<teste::RegistroDbf> registros{{{7, QStringLiteral("com hora"), quando}}, {{8, QStringLiteral("sem"), QByteArray(8, '\0')}}};
    // A null date is shown as "-", so a column left out can't be mistaken for one written with
    // some default date. Both ways of importing are compared with the same expected lines.
    const auto linhas = [&] {
        db::Dataset q;
        q.setConnection(&c);
        q.setSql(QStringLiteral("select Numcad, Datnasc from CONTATOS order by Numcad"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1 %2").arg(q.field(0).asInteger()).arg(q.field(1).isNull() ? QStringLiteral("-")
                                                                                            : q.field(1).asDateTime().toString(Qt::ISODate));
        return l;
    };
    const QStringList esperadas{QStringLiteral("7 2000-02-29T10:30:00"), QStringLiteral("8 -")};
    teste::GravarDbf(arquivo(), campos, registros);
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Importado);
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    EXPECT_EQ(linhas(), esperadas);

    // The table-by-table import refuses a destination with more than one row, and the append has
    // just left two.
    c.execute(QStringLiteral("delete from CONTATOS"));
    // The append moved its file to Importado, so the records are written again for the second way
    // in. The same content is accepted here although it was appended before: this import doesn't
    // go by the digest.
    teste::GravarDbf(QDir(origem).filePath(QStringLiteral("CONTATOS.DBF")), campos, registros);
    dbtools::TAndamentoDaImportacao a;
    a.Erro = [this](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
    dbtools::ImportarTabelaVersaoDOS(c, *ObterInfoTabela(QStringLiteral("CONTATOS")), origem, {}, a);
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    EXPECT_EQ(linhas(), esperadas);
}

TEST_F(Acrescimo, RegistroRecusadoCancelamentoOuCommitQueFalhaNaoMoveNada)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    // the third record lacks the registration every contact needs
    auto registros = Registros(601);
    // Index 1 is NUMCAD in kCampos. Nine blanks make an empty number, which is left out of the
    // insert, and so the column is missing from the statement expected below. The failing record
    // is the last one, so a good one has already gone in before it.
    registros[2].valores[1] = QByteArray(9, ' ');
    teste::GravarDbf(arquivo(), kCampos, registros);
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0][0], QStringLiteral("CONTATOS"));
    EXPECT_EQ(erros[0][3], QStringLiteral("insert into [CONTATOS] ([IdContato],[Nome]) values (603,'Maria')")) << "the values written in";
    EXPECT_EQ(erros[0][2], QStringLiteral("O campo \"Cadastro\" deve ser preenchido."));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 0) << "the first record goes back with the file";
    // The digest belongs to the same transaction as the records. Had it stayed, the corrected file
    // could be told apart, but this one could never be tried again.
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from ArquivosImportados")), 0);
    EXPECT_TRUE(QFile::exists(arquivo()));
    EXPECT_FALSE(QFile::exists(importado()));

    // a sound file whose commit fails
    erros.clear();
    teste::GravarDbf(arquivo(), kCampos, Registros(601));
    dbtools::TOpcoesDoAcrescimo o;
    // The hook runs when the records are in and the commit is next, so throwing there stands for a
    // commit that fails. The exception doesn't reach the caller: it becomes a refusal with one
    // listed error.
    o.AntesDeConfirmar = [] { throw db::Error(QStringLiteral("disco cheio no commit")); };
    EXPECT_EQ(Acrescentar(c, o), dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 0);
    EXPECT_TRUE(QFile::exists(arquivo())) << "nothing moved";
    EXPECT_FALSE(QFile::exists(importado()));

    // a cancel after the first record takes the file back and ends the run
    erros.clear();
    {
        // The first question is answered no and the second yes, so one record goes in before the
        // cancel and there is something to take back.
        int perguntas = 0;
        dbtools::TOpcoesDoAcrescimo o;
        o.Pasta = origem;
        dbtools::TAndamentoDaImportacao a;
        a.Cancelado = [&] { return ++perguntas > 1; };
        a.Erro = [this](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        // A refusal ends only its file and comes back as a result; a cancel leaves as EAbort, so
        // that the caller stops the files that follow as well. It is still listed once.
        EXPECT_THROW(dbtools::AcrescentarArquivoDbf(c, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a), EAbort);
    }
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0][2], QString::fromUtf8("Importação cancelada pelo operador"));
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 0);
    EXPECT_TRUE(QFile::exists(arquivo()));

    // and then imported
    erros.clear();
    // These are the bytes of the failed commit and of the cancel. That they are accepted now shows
    // that neither attempt left its digest behind.
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Importado);
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 2);

    // a field the table lacks ends the file, and an empty file stays where it is
    erros.clear();
    // One unknown field refuses the whole file, although the other two exist. The table-by-table
    // import is more lenient: it lists such fields and brings in the rest.
    teste::GravarDbf(arquivo(), {{"IDCONTATO", 'N', 9}, {"NUMCAD", 'N', 9}, {"SOBRENOME", 'C', 10}}, {{{700, 1, QStringLiteral("x")}}});
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0][2], QString::fromUtf8("Campo 'SOBRENOME' não encontrado na tabela destino"));
    // A header with no records gives a result of its own, Vazio, neither imported nor refused.
    teste::GravarDbf(arquivo(), kCampos, {});
    EXPECT_EQ(Acrescentar(c), dbtools::EFimDoAcrescimo::Vazio);
    EXPECT_TRUE(QFile::exists(arquivo()));
}

TEST_F(Acrescimo, OutraEstacaoRecusadaPeloResumo)
{
    ASSERT_TRUE(ModuloDados);
    // the other desk: another administrator, on a login of its own
    const QString login = QStringLiteral("estacao_imp_%1").arg(QCoreApplication::applicationPid());
    // The process id in the login keeps test runs on one server from meeting. The connection below
    // uses the password that CriarLogin returns.
    const QString senha = ModuloDados->CriarLogin(login, QStringLiteral("Senha-Imp-2"));
    ModuloDados->ConcederAcessoBanco(login);
    if (NoPostgres()) {
        // what an administrator may do there: set the numbering after keys of its own
        const auto esquema = ModuloDados->EmpresaAdm.catalog().locate(QStringLiteral("CONTATOS"));
        ASSERT_TRUE(esquema);
        // On PostgreSQL, setting a sequence's value needs the UPDATE right on it. The import does
        // so after bringing in its own keys, and this login doesn't own the sequences.
        ModuloDados->EmpresaAdm.executeNative(QStringLiteral("GRANT UPDATE ON ALL SEQUENCES IN SCHEMA \"%1\" TO \"%2\"").arg(esquema->first, login));
    }
    // Only the user and the password change, so the second desk comes to the same company's
    // database.
    QString texto = ModuloDados->Empresa.connectionString();
    DefinirValorConexao(texto, QStringLiteral("User ID"), login);
    DefinirValorConexao(texto, QStringLiteral("Password"), senha);
    db::Connection segunda(QStringLiteral("segunda"));
    segunda.setConnectionString(texto + QStringLiteral(";Pooling=false"));
    segunda.open();

    // both desks read the folder; the first imports and commits, the second comes with the
    // same bytes it read before the move
    teste::GravarDbf(arquivo(), kCampos, Registros(801));
    const QString copia = tmp.caminho(QStringLiteral("copia"));
    QDir().mkpath(copia);
    // Copied before the first import, which takes the file out of the folder.
    QFile::copy(arquivo(), QDir(copia).filePath(QStringLiteral("CONTATOS.DBF")));
    EXPECT_EQ(Acrescentar(ModuloDados->EmpresaAdm), dbtools::EFimDoAcrescimo::Importado);

    std::vector<QStringList> errosDaOutra;
    dbtools::TOpcoesDoAcrescimo o;
    o.Pasta = copia;
    o.ConverterOem = true;
    dbtools::TAndamentoDaImportacao a;
    a.Erro = [&](const TErroDaImportacao &e) { errosDaOutra.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
    // Neither the folder nor the login is the one that imported the file. The refusal comes from
    // the digest kept in the database both desks share.
    EXPECT_EQ(dbtools::AcrescentarArquivoDbf(segunda, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a),
              dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(errosDaOutra.size(), 1u);
    EXPECT_TRUE(errosDaOutra[0][2].contains(QString::fromUtf8("já foi importado"))) << errosDaOutra[0][2].toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 2) << "nothing doubled";
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from ArquivosImportados")), 1);
    EXPECT_TRUE(QFile::exists(QDir(copia).filePath(QStringLiteral("CONTATOS.DBF")))) << "the refused copy stays";

    // the same folder at the same moment: the second desk starts while the first is about to
    // commit, waits on the first's digest and is refused by it once the first commits. In one
    // process SQLite's connections to a file stand on one session, so there the second desk is
    // a program of its own: this test binary again, running only the helper below.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from CONTATOS"));
    // The new records have other keys and so another digest; the table is emptied so that the
    // count of one below speaks only of this round.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("delete from ArquivosImportados"));
    // The first round's file would otherwise satisfy the check that this round moved its own.
    QFile::remove(importado());
    teste::GravarDbf(arquivo(), kCampos, Registros(901));
    if (!NoPostgres()) {
        segunda.close();
        // The two programs talk through files: this one appears when the other is ready to import,
        // and the next receives how it ended.
        const QString pronta = tmp.caminho(QStringLiteral("outra-pronta"));
        const QString saida = tmp.caminho(QStringLiteral("outra-saida"));
        // Declared outside the hook because the program goes on running after it returns, and
        // destroying a QProcess kills the program it started.
        QProcess programa;
        dbtools::TOpcoesDoAcrescimo primeira;
        // Runs inside the first desk's open transaction. It may wait for the other program to be
        // ready, but not for it to finish: that one is held up until this transaction commits, and
        // the two would wait on each other.
        primeira.AntesDeConfirmar = [&] {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("TESSELA_TESTE_MESA_CONEXAO"), texto + QStringLiteral(";Pooling=false"));
            env.insert(QStringLiteral("TESSELA_TESTE_MESA_PASTA"), origem);
            env.insert(QStringLiteral("TESSELA_TESTE_MESA_PRONTA"), pronta);
            env.insert(QStringLiteral("TESSELA_TESTE_MESA_SAIDA"), saida);
            programa.setProcessEnvironment(env);
            programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // The filter picks the helper test alone, and the variables set above are what keeps
            // it from skipping itself.
            programa.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=OutraMesaDoAcrescimo.*")});
            // A failed ASSERT leaves only this lambda. The import then goes on to its commit, and
            // the checks after it still run with the failure recorded.
            ASSERT_TRUE(programa.waitForStarted());
            // Up to 600 waits of 50 ms, about 30 seconds, for the other program to start, connect
            // and write its file. The file appears just before the import begins, and the pause
            // after the loop covers that last stretch.
            for (int i = 0; i < 600 && !QFile::exists(pronta); ++i)
                QThread::msleep(50);
            ASSERT_TRUE(QFile::exists(pronta)) << "the other program did not come to its import";
            QThread::msleep(500);   // the other is waiting on this transaction by now
        };
        EXPECT_EQ(Acrescentar(ModuloDados->EmpresaAdm, primeira), dbtools::EFimDoAcrescimo::Importado);
        ASSERT_TRUE(programa.waitForFinished(120000));
        EXPECT_EQ(programa.exitCode(), 0);
        EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
        // The first line is the result as a number and the second the first error's text.
        const QStringList linhas = QString::fromUtf8(testsupport::LerArquivo(saida)).split(u'\n');
        ASSERT_GE(linhas.size(), 2) << "the other program said nothing";
        EXPECT_EQ(linhas[0], QString::number(int(dbtools::EFimDoAcrescimo::Recusado)));
        EXPECT_TRUE(linhas[1].contains(QString::fromUtf8("já foi importado"))) << linhas[1].toStdString();
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 2) << "each record once";
        EXPECT_EQ(Contar(QStringLiteral("select count(*) from ArquivosImportados")), 1);
        EXPECT_TRUE(QFile::exists(importado())) << "moved once, by the first";
        // The rest of the test does the same with a thread, for PostgreSQL, where two connections
        // of one process are two sessions.
        return;
    }
    errosDaOutra.clear();
    o.Pasta = origem;
    // Starts with a value other than the expected one, so a thread that never got its result can't
    // pass for a refusal.
    dbtools::EFimDoAcrescimo fimDaOutra = dbtools::EFimDoAcrescimo::Vazio;
    // An exception that left the thread's function would end the whole program through
    // std::terminate, so its text is kept here and checked after the join.
    std::string falhaDaOutra;
    std::thread outra;
    dbtools::TOpcoesDoAcrescimo primeira;
    // The thread starts inside the first desk's transaction and outlives the hook. Joining it here
    // would block for good, since it waits for the commit that comes only after the hook returns.
    primeira.AntesDeConfirmar = [&] {
        outra = std::thread([&] {
            try {
                fimDaOutra = dbtools::AcrescentarArquivoDbf(segunda, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a);
            } catch (const std::exception &e) {
                falhaDaOutra = e.what();
            }
        });
        QThread::msleep(500);   // the second is waiting on the first's digest by now
    };
    EXPECT_EQ(Acrescentar(ModuloDados->EmpresaAdm, primeira), dbtools::EFimDoAcrescimo::Importado);
    // Only after the join may the result, the error text and the list be read, because the thread
    // writes to them until it ends.
    outra.join();
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    EXPECT_TRUE(falhaDaOutra.empty()) << falhaDaOutra;
    EXPECT_EQ(fimDaOutra, dbtools::EFimDoAcrescimo::Recusado);
    ASSERT_EQ(errosDaOutra.size(), 1u);
    EXPECT_TRUE(errosDaOutra[0][2].contains(QString::fromUtf8("já foi importado"))) << errosDaOutra[0][2].toStdString();
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from CONTATOS")), 2) << "each record once";
    EXPECT_EQ(Contar(QStringLiteral("select count(*) from ArquivosImportados")), 1);
    EXPECT_TRUE(QFile::exists(importado())) << "moved once, by the first";
}

// The other desk of Acrescimo.OutraEstacaoRecusadaPeloResumo on SQLite, when the test binary
// runs again as that desk's program: it appends the folder it is told into the database it is
// told, and writes how it ended and its first error.
TEST(OutraMesaDoAcrescimo, ProgramaDaOutraMesa)
{
    const QString conexao = qEnvironmentVariable("TESSELA_TESTE_MESA_CONEXAO");
    // In an ordinary run of the tests the variable isn't set and the test steps aside.
    if (conexao.isEmpty())
        GTEST_SKIP() << "the other desk's program only";
    // There is no fixture here, so the provider, the procedures and the dictionary are set up by
    // hand before the connection opens.
    db::sqlite::registerProvider();
    database::RegistrarProcedimentos();
    if (!DicionarioIniciado())
        IniciarDicionario();
    db::Connection c(QStringLiteral("outra"));
    c.setConnectionString(conexao);
    c.open();
    dbtools::TOpcoesDoAcrescimo o;
    o.Pasta = qEnvironmentVariable("TESSELA_TESTE_MESA_PASTA");
    o.ConverterOem = true;
    o.Operador = QStringLiteral("admin");
    QStringList erros;
    dbtools::TAndamentoDaImportacao a;
    a.Erro = [&](const TErroDaImportacao &e) { erros << e.Descricao; };
    {
        // Written once the connection is open, so the first desk's wait covers the whole start-up.
        // The block closes the file before the import begins.
        QFile f(qEnvironmentVariable("TESSELA_TESTE_MESA_PRONTA"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const auto fim = dbtools::AcrescentarArquivoDbf(c, *ObterInfoTabela(QStringLiteral("CONTATOS")), QStringLiteral("CONTATOS.DBF"), o, a);
    QFile f(qEnvironmentVariable("TESSELA_TESTE_MESA_SAIDA"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // value(0) gives an empty text when there was no error, so the line break is written in either
    // case and the first desk still finds two lines.
    f.write(QStringLiteral("%1\n%2").arg(int(fim)).arg(erros.value(0)).toUtf8());
}

}

namespace {

class ValoresBaseDosBens : public ModuloConectado {};

// Packs each position into 17 bytes: the mark, then the value and the depreciation as
// little-endian doubles. Four of them fill the 68 characters of C__SDOBSE; with fewer, the blanks
// that follow read as positions whose mark is not 'I'.
QByteArray Slots(const std::vector<std::tuple<char, double, double>> &posicoes)
{
    QByteArray b;
    for (const auto &[marca, valor, depreciacao] : posicoes) {
        QByteArray s(17, '\0');
        s[0] = marca;
        qToLittleEndian<double>(valor, s.data() + 1);
        qToLittleEndian<double>(depreciacao, s.data() + 9);
        b += s;
    }
    return b.leftJustified(68, ' ');
}

TEST_F(ValoresBaseDosBens, SlotsEmUsoViramLinhasPorGrupo)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    // asset 3's group 1 is there already: its slot 1 is refused, slot 0 stays, 2 and 3 are not tried
    c.execute(QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (3, '1', 9, 9)"));
    const QString caminho = tmp.caminho(QStringLiteral("BSEBEM.DBF"));
    // A slot's index becomes the group. Asset 1 gives groups 0 and 3: slot 1 has another mark and
    // slot 2 holds only zeros. Asset 2 gives none, as its first slot has no mark and 0.0000004
    // counts as zero. Asset 4 is deleted. Asset 3 comes last, to meet the row put in beforehand.
    teste::GravarDbf(caminho, {{"NUMBEM", 'N', 6}, {"C__SDOBSE", 'C', 68}},
                     {{{1, Slots({{'I', 1500.75, 0}, {'X', 5, 5}, {'I', 0, 0}, {'I', 10, 2.5}})}},
                      {{2, Slots({{' ', 1, 1}, {'I', 0.0000004, 0}})}},
                      {{4, Slots({{'I', 7, 7}})}, true},
                      {{3, Slots({{'I', 1, 0}, {'I', 2, 0}, {'I', 3, 0}, {'I', 4, 0}})}}});
    auto arquivo = xbase::DbfTable::open(caminho);
    ASSERT_NE(arquivo, nullptr);
    std::vector<QStringList> erros;
    int avancos = 0;
    dbtools::TAndamentoDaImportacao a;
    a.Erro = [&](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
    a.AvancarTabela = [&] { ++avancos; };
    dbtools::ImportarBSEBEM(c, *arquivo, caminho, a);

    db::Dataset q;
    q.setConnection(&c);
    q.setSql(QStringLiteral("select NUMBEM, GRUPO, VALBEM, VALDEP from BSEBEM order by NUMBEM, GRUPO"));
    q.open();
    QStringList linhas;
    for (; !q.eof(); q.next())
        linhas << QStringLiteral("%1 %2 %3 %4").arg(q.field(0).asInteger()).arg(q.field(1).asString()).arg(q.field(2).asFloat()).arg(q.field(3).asFloat());
    // The row "3 1 9 9" is the one that was there before, not overwritten by the file's 2 and 0.
    // The row of slot 0 survives the refusal of the slot after it.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("1 0 1500.75 0"), QStringLiteral("1 3 10 2.5"), QStringLiteral("3 0 1 0"),
                                   QStringLiteral("3 1 9 9")}));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0][0], QStringLiteral("BSEBEM"));
    EXPECT_EQ(erros[0][3], QStringLiteral("insert into BSEBEM (NUMBEM, GRUPO, VALBEM, VALDEP) values (3, '1', 2, 0)"));
    EXPECT_EQ(avancos, 3) << "the deleted record counts, the refused one does not";

    // A missing NUMBEM or C__SDOBSE raises to the caller instead of going to the error list, which
    // is for single records.
    teste::GravarDbf(caminho, {{"NUMERO", 'N', 6}}, {{{1}}});
    arquivo = xbase::DbfTable::open(caminho);
    EXPECT_THROW(dbtools::ImportarBSEBEM(c, *arquivo, caminho, a), EErro) << "a file without its fields is not read";
}

}

namespace {

class TabelaDestino : public ModuloConectado {};

TEST_F(TabelaDestino, VaziaUmaLinhaRemovidaDuasRecusadas)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    const TInfoTabelaDicionario &contatos = *ObterInfoTabela(QStringLiteral("CONTATOS"));
    const auto quantos = [&] { return db::firstRow(c, QStringLiteral("select count(*) from CONTATOS"), {}).value(0).toInt(); };

    // On an empty table the call only returns the columns, and the import looks up each of the
    // file's fields among them.
    const auto colunas = dbtools::PrepararTabelaDestino(c, contatos);
    EXPECT_NE(dbtools::LocalizarCampoDestino(colunas, QStringLiteral("COMPLEMENT")), nullptr) << "the catalogue's columns";
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (1, 'a linha que veio com o banco')"));
    dbtools::PrepararTabelaDestino(c, contatos);
    EXPECT_EQ(quantos(), 0) << "the single row goes";
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (1, 'um')"));
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (2, 'dois')"));
    // Caught by hand, and not with EXPECT_THROW, because the message is checked too. ADD_FAILURE
    // covers the case in which nothing is thrown.
    try {
        dbtools::PrepararTabelaDestino(c, contatos);
        ADD_FAILURE() << "two rows";
    } catch (const EErro &e) {
        EXPECT_EQ(e.Mensagem(), QString::fromUtf8("Tabela destino já contém mais de um registro"));
    }
    // The rows are counted before any is deleted, so the refusal leaves both in place.
    EXPECT_EQ(quantos(), 2);
}

}

namespace {

class VersaoDOS : public ModuloConectado {
protected:
    // The errors belong to each call, so they need no clearing between imports. When the import
    // raises, as with two rows in the destination, the exception passes through and there is no
    // list.
    std::vector<QStringList> Importar(const QString &pasta, const QString &tabela = QStringLiteral("CONTATOS"))
    {
        std::vector<QStringList> erros;
        dbtools::TAndamentoDaImportacao a;
        a.Erro = [&](const TErroDaImportacao &e) { erros.push_back({e.Tabela, e.Campo, e.Descricao, e.Comando}); };
        dbtools::ImportarTabelaVersaoDOS(ModuloDados->EmpresaAdm, *ObterInfoTabela(tabela), pasta, {}, a);
        return erros;
    }
    // The rows as texts, a null as "-"; numbers to six places.
    static QStringList Valores(const QString &sql)
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(sql);
        q.open();
        QStringList l;
        for (; !q.eof(); q.next()) {
            QStringList r;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.field(i).value();
                // The null comes first, or it would turn into a zero or an empty text. The field's
                // type is asked as well as the value's, so that a number is written alike however
                // the engine delivers it: a key of 1 reads "1.000000".
                if (v.isNull())
                    r << QStringLiteral("-");
                else if (v.typeId() == QMetaType::Double || q.field(i).isNumericType())
                    r << QString::number(v.toDouble(), 'f', 6);
                else if (v.typeId() == QMetaType::QDateTime)
                    r << v.toDateTime().date().toString(Qt::ISODate);
                else
                    r << v.toString();
            }
            l << r.join(u' ');
        }
        return l;
    }
    // The former version's binary fields, as it wrote them into character fields.
    static QByteArray Double(double x)
    {
        QByteArray b(8, '\0');
        qToLittleEndian<double>(x, b.data());
        return b;
    }
    // The 80-bit extended format: a 64-bit mantissa with its leading one written out, then 15 bits
    // of exponent and the sign. frexp gives a mantissa from 0.5 up to 1, so scaling by 2^64 sets
    // the top bit and the exponent is one less. For 1500.75 frexp gives 11, and 10 + 16383 = 16393
    // is stored.
    static QByteArray Extendido(double x)
    {
        QByteArray b(10, '\0');
        int e = 0;
        const double m = std::frexp(std::fabs(x), &e);
        qToLittleEndian<quint64>(quint64(std::ldexp(m, 64)), b.data());
        qToLittleEndian<quint16>(quint16((e - 1 + 16383) | (x < 0 ? 0x8000 : 0)), b.data() + 8);
        return b;
    }
    // Four bytes: the count as a little-endian 16-bit integer, the mark and a blank. The count is
    // valid only when the mark is 'i'.
    static QByteArray Contador(qint16 n, char marca)
    {
        QByteArray b(4, ' ');
        qToLittleEndian<qint16>(n, b.data());
        b[2] = marca;
        return b;
    }
    // Eleven bytes: the type, the days as a 16-bit integer and the share as a double, so two
    // instalments fill the 22 characters of VCTOS.
    static QByteArray Parcela(char tipo, qint16 dias, double parte)
    {
        QByteArray n(2, '\0');
        qToLittleEndian<qint16>(dias, n.data());
        return QByteArray(1, tipo) + n + Double(parte);
    }
    static QStringList Linhas()
    {
        db::Dataset q;
        q.setConnection(&ModuloDados->EmpresaAdm);
        q.setSql(QStringLiteral("select IdContato, Numcad, Nome from CONTATOS order by IdContato"));
        q.open();
        QStringList l;
        for (; !q.eof(); q.next())
            l << QStringLiteral("%1 %2 %3").arg(q.field(0).asInteger()).arg(q.field(1).asInteger()).arg(q.field(2).asString());
        return l;
    }
};

TEST_F(VersaoDOS, NumeracaoFaltasERecusasPorRegistro)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    const QString pasta = tmp.caminho(QStringLiteral("dos"));
    QDir().mkpath(pasta);
    // the file lacks the numbered column: the records take 1, 2, 3 ... in their order; a deleted
    // record takes none, a refused one (no registration) takes its own
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (9, 'a linha que veio com o banco')"));
    teste::GravarDbf(QDir(pasta).filePath(QStringLiteral("contatos.dbf")), {{"NUMCAD", 'N', 9}, {"NOME", 'C', 20}, {"SOBRENOME", 'C', 10}, {"APELIDO", 'C', 5}},
                     {{{10, QString::fromUtf8("Conceição"), QStringLiteral("x"), QStringLiteral("y")}},
                      {{11, QStringLiteral("apagado")}, true},
                      {{0, QStringLiteral("sem cadastro")}},
                      {{12, QStringLiteral("  Rui")}}});
    const auto erros = Importar(pasta);
    // The deleted record takes no number, so the refused one is 2 and Rui is 3. The row put in
    // beforehand is gone: a single row in the destination is cleared before the import.
    EXPECT_EQ(Linhas(), (QStringList{QString::fromUtf8("1 10 Conceição"), QStringLiteral("3 12 Rui")}));
    ASSERT_EQ(erros.size(), 2u);
    EXPECT_EQ(erros[0][2], QString::fromUtf8("Campos não encontrados na tabela de destino: SOBRENOME;APELIDO")) << "once, after the first record";
    EXPECT_EQ(erros[1][1], QString()) << "a refused statement names no field";
    // The zero in NUMCAD counts as empty and is left out, and the database then refuses the row
    // for lack of it.
    EXPECT_EQ(erros[1][3], QStringLiteral("insert into [CONTATOS] ([IdContato],[Nome]) values (2,'sem cadastro')"));
    c.execute(QStringLiteral("insert into CONTATOS (Numcad, Nome) values (13, 'depois')"));
    EXPECT_EQ(db::firstRow(c, QStringLiteral("select IdContato from CONTATOS where Nome = 'depois'"), {}).value(0).toInt(), 4)
        << "the numbering follows the imported rows";

    // the file gives the numbered column: its numbers are kept, its zeros take 1, 2 ...
    c.execute(QStringLiteral("delete from CONTATOS"));
    // The two zeros take 1 and 2 although 70 was read before them: the count runs apart from the
    // numbers the file brings.
    teste::GravarDbf(QDir(pasta).filePath(QStringLiteral("contatos.dbf")), {{"IDCONTATO", 'N', 9}, {"NUMCAD", 'N', 9}, {"NOME", 'C', 20}},
                     {{{70, 1, QStringLiteral("setenta")}}, {{0, 1, QStringLiteral("zero")}}, {{0, 1, QStringLiteral("outro zero")}}});
    EXPECT_TRUE(Importar(pasta).empty());
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("1 1 zero"), QStringLiteral("2 1 outro zero"), QStringLiteral("70 1 setenta")}));

    // a destination with two rows is not touched
    EXPECT_THROW(Importar(pasta), EErro);
    EXPECT_EQ(Linhas().size(), 3);
    // Leaves one row, the number that the next import would be allowed to clear.
    c.execute(QStringLiteral("delete from CONTATOS where IdContato > 1"));
    // The file is looked for before the destination is prepared. In the other order a missing file
    // would cost the table its row.
    EXPECT_THROW(Importar(tmp.caminho(QStringLiteral("nenhuma"))), EErro) << "no file";
    EXPECT_EQ(Linhas().size(), 1) << "a table without its file keeps its single row";
}


TEST_F(VersaoDOS, ValorQueAColunaNaoRecebeRecusaSoOSeuRegistro)
{
    ASSERT_TRUE(ModuloDados);
    const QString pasta = tmp.caminho(QStringLiteral("dos"));
    QDir().mkpath(pasta);
    // NUMCAD kept as text: "x9" is no number for the integer column
    teste::GravarDbf(QDir(pasta).filePath(QStringLiteral("contatos.dbf")), {{"NUMCAD", 'C', 9}, {"NOME", 'C', 20}},
                     {{{QStringLiteral("12"), QStringLiteral("antes")}},
                      {{QStringLiteral("x9"), QStringLiteral("recusado")}},
                      {{QStringLiteral(" 13"), QStringLiteral("depois")}}});
    const auto erros = Importar(pasta);
    // The refused record used up number 2, so the next is 3. The blank before 13 doesn't matter.
    EXPECT_EQ(Linhas(), (QStringList{QStringLiteral("1 12 antes"), QStringLiteral("3 13 depois")})) << "the table goes on";
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0][0], QStringLiteral("CONTATOS"));
    // Here the value fails before any statement is sent, so the error can name the field, as the
    // file writes it. A row refused by the database, as in the test above, names none.
    EXPECT_EQ(erros[0][1], QStringLiteral("NUMCAD"));
    EXPECT_EQ(erros[0][2], QString::fromUtf8("'x9' não é um número válido para o campo Numcad"));
}

// The edge values read from .DBF files the way the former version wrote them, through the whole
// table import: the tolerance, the counters' marker, the instalment lists' bounds, the leap day,
// an extended value.
TEST_F(VersaoDOS, ValoresLimiteLidosDoArquivo)
{
    ASSERT_TRUE(ModuloDados);
    db::Connection &c = ModuloDados->EmpresaAdm;
    const QString pasta = tmp.caminho(QStringLiteral("limites"));
    QDir().mkpath(pasta);
    const auto arquivo = [&](const char *nome) { return QDir(pasta).filePath(QString::fromLatin1(nome)); };

    // the instalment list goes into a column made by hand as 'text', as its message asks
    teste::GravarDbf(arquivo("cliente.dbf"), {{"CLIENTE", 'N', 9}, {"VCTOS", 'C', 22}}, {{{1, Parcela('P', 30, 1)}}});
    auto erros = Importar(pasta, QStringLiteral("CLIENTE"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0][2].startsWith(QString::fromUtf8("Campo \"VCTOS\" não foi criado na tabela"))) << erros[0][2].toStdString();
    // The first import brought the client in without its list, and the column is added to an empty
    // table.
    c.execute(QStringLiteral("delete from CLIENTE"));
    c.execute(QStringLiteral("alter table CLIENTE add VCTOS text"));

    // Each record tests one side of a limit. The first has a discount just under the tolerance, a
    // count of 0 and a second instalment with too many days. The second has the smallest discount
    // kept, a valid counter and a share that is too large. The third has a negative discount, a
    // counter without its mark and a valid list.
    teste::GravarDbf(arquivo("cliente.dbf"), {{"CLIENTE", 'N', 9}, {"DESCONTO", 'C', 8}, {"DIASATRASO", 'C', 4}, {"VCTOS", 'C', 22}},
                     {{{1, Double(0.0000004), Contador(0, 'i'), Parcela('P', 30, 0.5) + Parcela('Q', 10000, 0.5)}},
                      {{2, Double(0.0000005), Contador(5, 'i'), Parcela('P', 30, 100.5) + QByteArray(11, ' ')}},
                      {{3, Double(-12.5), Contador(5, ' '), Parcela('P', 30, 0.25) + Parcela('Q', 60, 0.75)}}});
    erros = Importar(pasta, QStringLiteral("CLIENTE"));
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    // At six places 0.0000005 also prints as zeros; what tells it from the value left out is that
    // it isn't "-".
    EXPECT_EQ(Valores(QStringLiteral("select CLIENTE, DESCONTO, DIASATRASO from CLIENTE order by CLIENTE")),
              (QStringList{QStringLiteral("1.000000 - -"), QStringLiteral("2.000000 0.000000 5.000000"),
                           QStringLiteral("3.000000 -12.500000 -")}))
        << "0.0000004 left out, 0.0000005 written; a counter needs its 'i' and not 0";
    // The list becomes text with a line each for the type, the days and the share, with a decimal
    // comma and no line break at the end. In the first record the 30-day instalment is valid but
    // is dropped along with the bad one.
    EXPECT_EQ(Valores(QStringLiteral("select CLIENTE, VCTOS from CLIENTE order by CLIENTE")),
              (QStringList{QStringLiteral("1.000000 -"), QStringLiteral("2.000000 -"),
                           QStringLiteral("3.000000 P\r\n30\r\n0,25\r\nQ\r\n60\r\n0,75")}))
        << "a list with 10000 days or a share of 100.5 is left out whole";

    // 29 February 2001 and 31 April 1999 don't exist. Such a date leaves its column null, with no
    // error listed, and the rest of the record is kept.
    teste::GravarDbf(arquivo("contatos.dbf"), {{"NUMCAD", 'N', 9}, {"NOME", 'C', 20}, {"DATNASC", 'D', 8}},
                     {{{1, QStringLiteral("bissexto"), QStringLiteral("20000229")}},
                      {{2, QStringLiteral("comum"), QStringLiteral("20010229")}},
                      {{3, QStringLiteral("abril"), QStringLiteral("19990431")}}});
    erros = Importar(pasta);
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    EXPECT_EQ(Valores(QStringLiteral("select Nome, Datnasc from CONTATOS order by Numcad")),
              (QStringList{QStringLiteral("bissexto 2000-02-29"), QStringLiteral("comum -"), QStringLiteral("abril -")}));

    // The C__ fields go to the columns named without that prefix. 1500.75 comes back whole from
    // its ten bytes, and 0.0000004 falls under the same tolerance as the eight-byte values.
    teste::GravarDbf(arquivo("sdobem.dbf"),
                     {{"NUMBEM", 'N', 9}, {"GRUPO", 'C', 1}, {"DATASDO", 'D', 8}, {"C__VALBEM", 'C', 10}, {"C__VALDEP", 'C', 10}},
                     {{{7, QStringLiteral("1"), QStringLiteral("20240131"), Extendido(1500.75), Extendido(0.0000004)}}});
    erros = Importar(pasta, QStringLiteral("SDOBEM"));
    EXPECT_TRUE(erros.empty()) << erros.front().join(u'|').toStdString();
    EXPECT_EQ(Valores(QStringLiteral("select NUMBEM, VALBEM, VALDEP from SDOBEM")), QStringList{QStringLiteral("7.000000 1500.750000 -")});
}
}
