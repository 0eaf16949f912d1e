#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace fiscal {

// The work table of one generation: the period's fiscal rows with what the records need of
// their documents and partners, on the connection that runs the generation (a temporary table
// of its own, so two workstations never read each other's).
QString CriacaoDaTabelaDoSintegra();
// "Reg_54ST" for every document of the work table in one statement: TABELA, CHAVE, TotitensST.
QStringList Registro54STDosDocumentos();
QString RemocaoDaTabelaDoSintegra();

// One dataset of the generator: its statement, a line per element, and the master whose row
// gives its parameters (a detail is read again for each master row).
struct TConsultaDoSintegra {
    const char *Nome;
    const char *Mestre; // empty when none
    QStringList Linhas;
};
// The 21 datasets, by name, in the order the records are written.
const std::vector<TConsultaDoSintegra> &ConsultasDoSintegra();
const TConsultaDoSintegra &ConsultaDoSintegra(const QString &nome);

// The item blocks of record 54, united into one statement.
struct TBlocoDoRegistro54 {
    int Numero;
    const char *Tabela;    // DOCREC or DOCPAG
    const char *Descricao;
    QString Sql;
};
const std::vector<TBlocoDoRegistro54> &BlocosDoRegistro54();

// How a dataset's statement changes for all branches, all states, and where the content
// condition goes: each change names the line by its marker ("/*Filial*/") and gives its new
// text (empty: the line is blanked).
struct TTrocaDeLinha {
    const char *Marca;
    const char *Texto;
};
struct TAjusteDaConsulta {
    const char *Conjunto; // a dataset's name, or several apart by ", "
    std::vector<TTrocaDeLinha> SemFilial;
    std::vector<TTrocaDeLinha> SemEstado;
    const char *LinhaDoConteudo; // marker of the line the content condition goes to; empty: none
};
const std::vector<TAjusteDaConsulta> &AjustesDasConsultas();

// The statement of a dataset with its lines changed for the options, by the adjustments given
// (the current generation's unless others are given).
QStringList LinhasAjustadas(const TConsultaDoSintegra &consulta, const std::vector<TAjusteDaConsulta> &ajustes,
                            bool todasAsFiliais, bool todosOsEstados, const QString &condicaoDoConteudo);
QStringList LinhasAjustadas(const TConsultaDoSintegra &consulta, bool todasAsFiliais, bool todosOsEstados,
                            const QString &condicaoDoConteudo);

// The options' texts, as the dialog lists them.
const QStringList &NaturezasDasOperacoes();
const QStringList &FinalidadesDoArquivo();
const QStringList &ConteudosDoArquivo();
// The number a text starts with (the nature "3 - ..." 3, the finality "1. Normal" 1); 0 when
// it starts with no digit.
int NumeroDoTexto(const QString &texto);
// The condition on the CFOP that "Entradas" and "Saídas" keep; empty for both.
QString CondicaoDoConteudo(const QString &conteudo);

}
