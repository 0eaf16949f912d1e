/*
 * Creates a class by copying the rows of an existing one, and removes a class together with its
 * dependent rows. Both operations work on Turma, AlunosDaTurma and OutrasBolsas under a
 * db::TransactionGuard whose commit is the last statement, so an exception on the way leaves
 * nothing committed. Source rows come from read-only queries bound to one class code, and copies
 * go through empty views that take one appended row at a time. Creation writes the class first and
 * removal deletes it last, so student and scholarship rows do not stand without their class in
 * between.
 */
#include "masterdata/treinamento/AberturaDeTurma.h"

#include "Repositorio/core/Excecoes.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Transaction.h"

namespace {

// `sql` read with its one parameter `:Turma`.
void AbrirDaTurma(db::Dataset &dataset, db::Connection &conexao, const QString &sql, const QString &turma)
{
    dataset.setConnection(&conexao);
    dataset.setLockType(db::LockType::ReadOnly);
    dataset.setSql(sql);
    dataset.paramByName(QStringLiteral("Turma")).setValue(turma);
    dataset.open();
}

// An empty view of `tabela` whose appended rows are written as they are posted.
void AbrirParaIncluir(db::Dataset &dataset, db::Connection &conexao, const QString &tabela)
{
    dataset.setConnection(&conexao);
    dataset.setLockType(db::LockType::Optimistic);
    // The false condition returns the table's columns but no rows, so append has its fields
    // without loading existing data. The table name is spliced into the text because a parameter
    // cannot stand for one; callers pass literals.
    dataset.setSql(QStringLiteral("select * from %1 where 1=0").arg(tabela));
    dataset.open();
}

// Every column of the source's current row into the destination's, by position: both read
// the same table with "select *".
void CopiarCamposPorPosicao(db::Dataset &origem, db::Dataset &destino)
{
    const int n = std::min(origem.fieldCount(), destino.fieldCount());
    // Nulls are skipped, so those columns stay unassigned in the appended row.
    for (int i = 0; i < n; ++i)
        if (!origem.field(i).isNull())
            destino.field(i).setValue(origem.field(i).value());
}

void ExecutarNaTurma(db::Connection &conexao, const QString &sql, const QString &turma)
{
    db::Dataset comando;
    comando.setConnection(&conexao);
    comando.setSql(sql);
    comando.paramByName(QStringLiteral("Turma")).setValue(turma);
    comando.execSQL();
}

}

bool TurmaExiste(db::Connection &empresa, const QString &turma)
{
    db::Dataset qryTurma;
    AbrirDaTurma(qryTurma, empresa, QStringLiteral("select Código from Turma where Código=:Turma"), turma);
    return !qryTurma.isEmpty();
}

void AbrirTurmaPorCopia(db::Connection &empresa, const QString &turmaAtual, const QString &novaTurma,
                        const QString &descricao)
{
    db::Dataset qryTurmaAtual;
    AbrirDaTurma(qryTurmaAtual, empresa, QStringLiteral("select * from Turma where Código=:Turma"), turmaAtual);
    if (qryTurmaAtual.isEmpty())
        throw EErro(QStringLiteral("Turma atual não encontrada"));

    db::TransactionGuard transacao(empresa);
    db::Dataset tblTurma;
    AbrirParaIncluir(tblTurma, empresa, QStringLiteral("Turma"));
    tblTurma.append();
    CopiarCamposPorPosicao(qryTurmaAtual, tblTurma);
    // These assignments must follow the copy, which has just put the old class's code and
    // description into the new row.
    tblTurma.fieldByName(QStringLiteral("Código")).setValue(novaTurma);
    tblTurma.fieldByName(QStringLiteral("Descrição")).setValue(descricao);
    tblTurma.post();

    db::Dataset qryAlunos;
    AbrirDaTurma(qryAlunos, empresa, QStringLiteral("select * from AlunosDaTurma where Turma=:Turma"), turmaAtual);
    db::Dataset tblAlunos;
    AbrirParaIncluir(tblAlunos, empresa, QStringLiteral("AlunosDaTurma"));
    for (qryAlunos.first(); !qryAlunos.eof(); qryAlunos.next()) {
        tblAlunos.append();
        CopiarCamposPorPosicao(qryAlunos, tblAlunos);
        tblAlunos.fieldByName(QStringLiteral("Turma")).setValue(novaTurma);
        tblAlunos.post();
    }

    db::Dataset qryBolsas;
    AbrirDaTurma(qryBolsas, empresa, QStringLiteral("select * from OutrasBolsas where Turma=:Turma order by Id_Tabela"),
                 turmaAtual);
    db::Dataset tblBolsas;
    AbrirParaIncluir(tblBolsas, empresa, QStringLiteral("OutrasBolsas"));
    for (qryBolsas.first(); !qryBolsas.eof(); qryBolsas.next()) {
        tblBolsas.append();
        // The copy brings the source row's Id_Tabela along, so clearing it and changing Turma have
        // to come afterwards. A class with two students and one scholarship ends with four new
        // rows: one, two and one.
        CopiarCamposPorPosicao(qryBolsas, tblBolsas);
        // the database numbers the copy
        tblBolsas.fieldByName(QStringLiteral("Id_Tabela")).clear();
        tblBolsas.fieldByName(QStringLiteral("Turma")).setValue(novaTurma);
        tblBolsas.post();
    }
    qryTurmaAtual.close();
    qryAlunos.close();
    qryBolsas.close();
    tblTurma.close();
    tblAlunos.close();
    tblBolsas.close();
    transacao.commit();
}

void EstornarAberturaDeTurma(db::Connection &empresa, const QString &turma)
{
    // A delete that matches no row is not an error in SQL, so an unknown code has to be caught
    // here to be reported.
    if (!TurmaExiste(empresa, turma))
        throw EErro(QStringLiteral("Turma não encontrada"));
    db::TransactionGuard transacao(empresa);
    ExecutarNaTurma(empresa, QStringLiteral("delete from OutrasBolsas where Turma=:Turma"), turma);
    ExecutarNaTurma(empresa, QStringLiteral("delete from AlunosDaTurma where Turma=:Turma"), turma);
    ExecutarNaTurma(empresa, QStringLiteral("delete from Turma where Código=:Turma"), turma);
    transacao.commit();
}
