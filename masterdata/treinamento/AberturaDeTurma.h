#pragma once
#include <QString>

namespace db {
class Connection;
}

// Opening a class: the new class `novaTurma` is written as a copy of `turmaAtual`, with its
// students and their other scholarships, in one transaction on the company connection. The
// current class stays as it was. Raises "Turma atual não encontrada" before anything is
// written; any refusal of the database (a code already in use) rolls the whole opening back.
void AbrirTurmaPorCopia(db::Connection &empresa, const QString &turmaAtual, const QString &novaTurma,
                        const QString &descricao);

bool TurmaExiste(db::Connection &empresa, const QString &turma);

// The reversal of an opening: the class's other scholarships, then its students, then the
// class, in one transaction. Raises "Turma não encontrada" before any change.
void EstornarAberturaDeTurma(db::Connection &empresa, const QString &turma);
