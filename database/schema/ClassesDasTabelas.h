#pragma once
#include "database/Esquema.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace database {

// Who may write a table: the rights of both engines are made from this class.
enum class ClasseDaTabela {
    Trabalho,    // operators read and write
    Parametros,  // operators read; administrators write
    Registro,    // operators read; rows come from the program's triggers and procedures,
                 // and only an administrator removes or changes them
    Direitos,    // who may do what: operators read, administrators write
    Referencia,  // read-only references the revisions load
};

struct ClasseDeTabela {
    const char *tabela;
    ClasseDaTabela classe;
};

// A column whose class is not its table's: a counter of a parameters table operators move,
// a folder or file setting of a work table only administrators change.
struct ClasseDeColuna {
    const char *tabela;
    const char *coluna;
    ClasseDaTabela classe;
};

// Every table of each kind of database, with its class; a table the revisions make must be here.
const std::vector<ClasseDeTabela> &ClassesDasTabelas(TipoBanco tipo);
const std::vector<ClasseDeColuna> &ClassesDasColunas(TipoBanco tipo);

// The class of a table, found without regard to case; none for a table not classified.
std::optional<ClasseDaTabela> ClasseDe(TipoBanco tipo, const QString &tabela);
QString NomeDaClasse(ClasseDaTabela classe);

// The tables of a class, as the list spells them.
QStringList TabelasDaClasse(TipoBanco tipo, ClasseDaTabela classe);

// Every table with its class and the columns of another class, as a Markdown document.
QString DocumentoDasClasses();

}
