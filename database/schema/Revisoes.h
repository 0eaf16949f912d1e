#pragma once
#include <QString>
#include <vector>

namespace database {
class AlvoDoEsquema;
}

namespace database::esquema {

// One step of a revision: a statement, or a column added only when missing (the program
// itself adds some columns on the fly, so an old file may already have them).
struct Passo {
    const char *sql = nullptr;        // "{s}." stands for the quoted schema name
    const char *tabela = nullptr;     // for an added column
    const char *coluna = nullptr;
    const char *definicao = nullptr;  // type and constraints of the added column
    // the operators' rights on the server (the logins' role and what it holds), not a statement
    bool direitosDosOperadores = false;
    // on PostgreSQL, a statement of its own run as written ("{s}" the schema) in place of `sql`,
    // for what the translation of `sql` cannot say (triggers and their functions)
    const char *postgres = nullptr;
    // tables, comma-separated, whose changes the database logs into RegTab from now on (see
    // RegistroDeAlteracoes.h); their triggers are made after the run's last revision
    const char *registroDeAlteracoes = nullptr;
    // the step runs only while this text column ("TABELA.Coluna") holds fewer than `largura`
    // characters: a widening done once is not done again when revisions run again
    const char *enquantoEstreita = nullptr;
    int largura = 0;
    // the step runs only while this column ("TABELA.Coluna") is there: what a revision moved
    // out of a column it then dropped is not moved again when revisions run again
    const char *enquantoExistir = nullptr;
    // the program's own work for what no statement of both engines says ("{s}" given as the
    // quoted schema name), in place of a statement
    void (*rotina)(AlvoDoEsquema &alvo, const QString &schema) = nullptr;
};

using Revisao = std::vector<Passo>;

// Revisions in order: element 0 is revision 1.
const std::vector<Revisao> &RevisoesEmpresa();
const std::vector<Revisao> &RevisoesGeral();

}
