// The database status listing and the parameter tables, on a real company database.
#include "support/ModuloConectado.h"
#include "Repositorio/core/Log.h"
#include "dbtools/StatusDoBanco.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Checks the text lines that the two listing functions append to a caller's QStringList, from the
// analysis recorded in StatusBD and from the parameter tables. The first test runs with
// ModuloDados null; the fixture tests change tables through ModuloDados->EmpresaAdm and then list
// them. The functions append, so one list can take the status first and the parameters after it,
// and positions in a combined list depend on that order. The log test reaches the same listings
// through the hooks that GravarLog uses.
TEST(StatusDoBancoSemConexao, NadaAcrescentado)
{
    ASSERT_EQ(ModuloDados, nullptr);
    QStringList linhas;
    EXPECT_TRUE(ListarStatusDoBancoDeDados(linhas, false));
    ListarTabelasDeParametros(linhas);
    EXPECT_TRUE(linhas.isEmpty());
}

// The tests drop, alter and refill tables without restoring them, and SemAnaliseOuSemTabela counts
// on StatusBD having no rows, so each test needs a database in its initial state from
// ModuloConectado.
class StatusDoBanco : public ModuloConectado {
protected:
    // Both arguments are pasted in as SQL text, so the caller passes either a quoted literal such
    // as 'p1' with its quotes, or the bare word NULL. The validation columns are left unset, which
    // is what removes the validation line from the report.
    void analise(const QString &erros, const QString &procedimentos)
    {
        ModuloDados->EmpresaAdm.execute(
            QStringLiteral("insert into StatusBD (Status, \"Hora da liberação\", \"Liberado por\", Inicio, Final, Operador, Erros, "
                           "\"Parâmetros\", Procedimentos) values ('Analisado', '2026-03-02 12:00:00', 'Ana', "
                           "'2026-03-02 10:00:00', '2026-03-02 11:30:15', 'Bruno', %1, 'Completo', %2)")
                .arg(erros, procedimentos));
    }
};

TEST_F(StatusDoBanco, RelatorioDaUltimaAnalise)
{
    analise(QStringLiteral("'Índice ausente'"), QStringLiteral("NULL"));
    QStringList linhas;
    EXPECT_TRUE(ListarStatusDoBancoDeDados(linhas, false));
    // An assertion rather than an expectation, because the indexed reads below would run past the
    // end of a shorter list.
    ASSERT_EQ(linhas.size(), 13) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[0], QStringLiteral("[Analisar]"));
    EXPECT_EQ(linhas[1], QStringLiteral("Analisado"));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("Liberado por Ana em ")));
    // No validation time: no validation line.
    EXPECT_TRUE(linhas[3].startsWith(QStringLiteral("Início=")));
    EXPECT_TRUE(linhas[4].startsWith(QStringLiteral("Final=")));
    // The inserted run goes from 10:00:00 to 11:30:15 on the same day, hence 01:30:15.
    EXPECT_EQ(linhas[5], QStringLiteral("Duração=01:30:15"));
    EXPECT_EQ(linhas[6], QStringLiteral("Operador=Bruno"));
    EXPECT_EQ(linhas[7], QStringLiteral("Revisão do banco de dados: 12993"));
    // An empty entry separates the heading data from the errors text.
    EXPECT_EQ(linhas[8], QString());
    EXPECT_EQ(linhas[9], QStringLiteral("Índice ausente"));
    EXPECT_EQ(linhas[10], QStringLiteral("Parâmetros utilizados:"));
    EXPECT_EQ(linhas[11], QStringLiteral("Completo"));
    EXPECT_EQ(linhas[12], QStringLiteral("Não há Procedimentos internos"));

    // The short form stops after the errors: entries 0 to 9 are the same, and the three about
    // parameters and procedures are left out.
    QStringList curto;
    EXPECT_TRUE(ListarStatusDoBancoDeDados(curto, true));
    EXPECT_EQ(curto, linhas.mid(0, 10));
}

TEST_F(StatusDoBanco, RevisaoNulaEProcedimentosInternos)
{
    // A null revision must give the word INCONSISTENTE in place of a number, without making the
    // listing return false.
    ModuloDados->EmpresaAdm.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = NULL"));
    analise(QStringLiteral("NULL"), QStringLiteral("'p1'"));
    QStringList linhas;
    EXPECT_TRUE(ListarStatusDoBancoDeDados(linhas, false));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Revisão do banco de dados: INCONSISTENTE")));
    // Counted from the end, so the check doesn't depend on how many lines a null Erros produces.
    EXPECT_EQ(linhas.mid(linhas.size() - 2), (QStringList{QStringLiteral("Procedimentos internos:"), QStringLiteral("p1")}));
}

TEST_F(StatusDoBanco, SemAnaliseOuSemTabela)
{
    QStringList linhas;
    // With no analysis row the result is false, yet one line is still added for the reader.
    EXPECT_FALSE(ListarStatusDoBancoDeDados(linhas, false));
    EXPECT_EQ(linhas, QStringList{QStringLiteral("*** Sem informação sobre o banco de dados ***")});

    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table StatusBD"));
    // The list is emptied because the next call would append to the message already there.
    linhas.clear();
    EXPECT_FALSE(ListarStatusDoBancoDeDados(linhas, false));
    ASSERT_EQ(linhas.size(), 1);
    // Only the two ends of the message are compared, since the middle carries the database's own
    // error text.
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("*** Erro ao abrir 'StatusBD': "))) << linhas[0].toStdString();
    EXPECT_TRUE(linhas[0].endsWith(QStringLiteral(" ***")));
}

TEST_F(StatusDoBanco, TabelasDeParametros)
{
    db::Connection &c = ModuloDados->EmpresaAdm;
    // Adds a second row to the one PARFN already has, which brings on the heading's warning.
    c.execute(QStringLiteral("insert into PARFN (IRRFMin, CMPEXTCHQ) values (20, 'S')"));
    c.execute(QStringLiteral("delete from PARFROTA"));
    // Two columns that must be treated differently: Script has to vanish from the listing, name
    // included, while Logotipo stays with <Blob> in place of its bytes.
    c.execute(QStringLiteral("alter table PARHIS add Script TEXT"));
    c.execute(QStringLiteral("alter table PARHIS add Logotipo IMAGE"));
    c.execute(QStringLiteral("update PARHIS set Script = 'begin end', Logotipo = 0x0102"));

    QStringList linhas;
    ListarTabelasDeParametros(linhas);
    const QString texto = linhas.join(u'\n');
    EXPECT_TRUE(linhas.contains(QStringLiteral("Parâmetros de PEMPRESA:"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("RAZAO_SOC=Exemplo")));
    // Two rows: one warning on the heading, and both rows in one block sorted without case.
    const qsizetype parfn = linhas.indexOf(QStringLiteral("Parâmetros de PARFN: *** Tabela contém mais de um registro ***"));
    ASSERT_GE(parfn, 0) << texto.toStdString();
    // The whole table is a single list entry just after its heading, with its lines joined by CR
    // LF.
    const QStringList bloco = linhas.at(parfn + 1).split(QStringLiteral("\r\n"));
    QStringList ordenado = bloco;
    ordenado.sort(Qt::CaseInsensitive);
    EXPECT_EQ(bloco, ordenado);
    const qsizetype cheque = bloco.indexOf(QStringLiteral("CMPEXTCHQ=S"));
    // Guards the neighbour check; value() gives an empty string outside the list, so a match at
    // either end of the block is still handled.
    ASSERT_GE(cheque, 0);
    // The same column of the two rows side by side.
    EXPECT_TRUE(bloco.value(cheque - 1).startsWith(QStringLiteral("CMPEXTCHQ=")) || bloco.value(cheque + 1).startsWith(QStringLiteral("CMPEXTCHQ=")));
    EXPECT_EQ(bloco.filter(QRegularExpression(QStringLiteral("^IRRFMin="))).size(), 2);
    // Both rows have the same columns, so every column gives two lines and the total is even.
    EXPECT_EQ(bloco.size() % 2, 0);
    EXPECT_TRUE(linhas.contains(QStringLiteral("*** Tabela 'PARFROTA' está vazia ***")));
    EXPECT_TRUE(linhas.contains(QStringLiteral("Parâmetros de PARHIS:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Logotipo=<Blob>")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Script")));
}

TEST_F(StatusDoBanco, TabelaQueNaoAbreNaoInterrompeAsOutras)
{
    ModuloDados->EmpresaAdm.execute(QStringLiteral("drop table PARFROTA"));
    QStringList linhas;
    ListarTabelasDeParametros(linhas);
    // Subtracting begin() turns the iterator into an index; when nothing matches it equals size(),
    // which the next assertion rejects.
    const qsizetype erro = std::find_if(linhas.begin(), linhas.end(), [](const QString &l) {
                               return l.startsWith(QStringLiteral("*** Erro ao abrir 'PARFROTA': "));
                           }) - linhas.begin();
    ASSERT_LT(erro, linhas.size());
    // PARHIS is listed after PARFROTA, so its heading shows that the loop went on past the failed
    // table.
    EXPECT_TRUE(linhas.contains(QStringLiteral("Parâmetros de PARHIS:")));
}

TEST_F(StatusDoBanco, LogTecnicoTrazStatusEParametrosSemSenha)
{
    RegistrarStatusDoBanco();
    QStringList destino;
    GravarLog(true, nullptr, &destino);
    // The log is already in destino, so the hooks can be emptied and the log restarted here; left
    // set, they could still be called by later tests in this process.
    GanchosLog().listarStatusDoBancoDeDados = nullptr;
    GanchosLog().listarTabelasDeParametros = nullptr;
    ReiniciarLog();
    const QString texto = destino.join(u'\n');
    EXPECT_TRUE(texto.contains(QStringLiteral("*** Sem informação sobre o banco de dados ***")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Parâmetros de PEMPRESA:")));
    EXPECT_TRUE(texto.contains(QStringLiteral("TesselaDuzad conectado a Empresa em ")));
    // The password is searched for in the whole joined log, not just in the connection line.
    EXPECT_FALSE(texto.contains(QString::fromLatin1(Senha)));
}

// A fixture of every status column and four small parameter tables, listed line for line as
// the About dialog shows it.
TEST_F(StatusDoBanco, BancoDeExemploLinhaPorLinha)
{
    db::Connection &c = ModuloDados->EmpresaAdm;
    c.execute(QStringLiteral("update PEMPRESA set RevisaoDoBD = 12993"));
    // The values aim at formatting cases: a validation at midnight is shown as a date alone, the
    // run lasts 26:02:03 and is shown as 02:02:03, and the CR LF pairs inside Erros and
    // Procedimentos must not split their entries.
    c.execute(QStringLiteral(
        "insert into StatusBD (Status, \"Hora da liberação\", \"Liberado por\", \"Hora da validação\", \"Validado por\", "
        "Inicio, Final, Operador, Erros, \"Parâmetros\", Procedimentos) values ('Liberado', '2026-03-03 08:15:00', 'Ana', "
        "'2026-03-04 00:00:00', 'Carla', '2026-03-01 23:00:00', '2026-03-03 01:02:03', 'Bruno', "
        "'Índice ausente' + char(13) + char(10) + 'Gatilho inválido', '/completo /reparar', 'p_um' + char(13) + char(10) + 'p_dois')"));
    // the parameter tables replaced by small ones: the listing reads whatever columns they have
    for (const char *tabela : {"PARFN", "PARFROTA", "PARHIS"})
        c.executeNative(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(tabela)));
    c.executeNative(QStringLiteral("CREATE TABLE PARFN (zeta VARCHAR(10), Alfa INT, beta VARCHAR(10))"));
    // Column order, letter case and the NULL are chosen for the sort. Lines are sorted as text and
    // not kept by row, so Alfa=1 of the second row precedes Alfa=2 of the first, and the NULL
    // becomes "beta=", ahead of "beta=b1".
    c.executeNative(QStringLiteral("INSERT INTO PARFN VALUES ('z1', 2, 'b1'), ('z2', 1, NULL)"));
    c.executeNative(QStringLiteral("CREATE TABLE PARFROTA (Nome VARCHAR(10))"));
    c.executeNative(QStringLiteral("CREATE TABLE PARHIS (Script TEXT, Logotipo BLOB, Texto VARCHAR(20))"));
    c.executeNative(QStringLiteral("INSERT INTO PARHIS VALUES ('begin end', x'0102', 'um')"));

    QStringList linhas;
    EXPECT_TRUE(ListarStatusDoBancoDeDados(linhas, false));
    ListarTabelasDeParametros(linhas);
    // PEMPRESA's own dump is the company's whole parameter row: only its place is checked
    const qsizetype pempresa = linhas.indexOf(QStringLiteral("Parâmetros de PEMPRESA:"));
    // The full status takes entries 0 to 14, so the first parameter heading falls at 15 and its
    // dump at 16.
    ASSERT_EQ(pempresa, 15) << linhas.join(u'\n').toStdString();
    // The line breaks on both sides make this match a whole line, not the tail of a longer name or
    // the start of a longer number.
    EXPECT_TRUE(linhas[16].contains(QStringLiteral("\r\nRevisaoDoBD=12993\r\n")));
    // Removing the dump moves the later entries up by one, so PARFN's heading lands right after
    // PEMPRESA's in the expected list.
    linhas.remove(16);
    const QStringList esperado = {
        QStringLiteral("[Analisar]"),
        QStringLiteral("Liberado"),
        QStringLiteral("Liberado por Ana em 03/03/2026 08:15:00"),
        QStringLiteral("Validado por Carla em 04/03/2026"),
        QStringLiteral("Início=01/03/2026 23:00:00"),
        QStringLiteral("Final=03/03/2026 01:02:03"),
        // a run of more than a day wraps at its hours of the day
        QStringLiteral("Duração=02:02:03"),
        QStringLiteral("Operador=Bruno"),
        QStringLiteral("Revisão do banco de dados: 12993"),
        QString(),
        QStringLiteral("Índice ausente\r\nGatilho inválido"),
        QStringLiteral("Parâmetros utilizados:"),
        QStringLiteral("/completo /reparar"),
        QStringLiteral("Procedimentos internos:"),
        QStringLiteral("p_um\r\np_dois"),
        QStringLiteral("Parâmetros de PEMPRESA:"),
        QStringLiteral("Parâmetros de PARFN: *** Tabela contém mais de um registro ***"),
        QStringLiteral("Alfa=1\r\nAlfa=2\r\nbeta=\r\nbeta=b1\r\nzeta=z1\r\nzeta=z2"),
        QStringLiteral("*** Tabela 'PARFROTA' está vazia ***"),
        QStringLiteral("Parâmetros de PARHIS:"),
        QStringLiteral("Logotipo=<Blob>\r\nTexto=um"),
    };
    EXPECT_EQ(linhas, esperado) << linhas.join(u'\n').toStdString();
}

}
