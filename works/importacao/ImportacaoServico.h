#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {
class Connection;
}

// The built-in fixed-width format: code 20, description 100, unit 20, quantity 20 characters.
extern const char *const FormatoFixoDeServicos;
// The key of a stored format definition in `Opções`.
QString ChaveDoFormatoDeServicos(const QString &formato);

// One line that failed, or a file that could not be read (linha 0).
struct TOcorrenciaDaImportacaoDeServicos {
    QString mensagem, arquivo;
    int linha = 0;
    QString codigo, servico, unidade, quantidade;
};

struct TResultadoDaImportacaoDeServicos {
    int validas = 0, arquivos = 0, importados = 0, arquivosComFalha = 0;
    // the operator stopped the run: the file being read was rolled back and listed
    bool cancelado = false;
    std::vector<TOcorrenciaDaImportacaoDeServicos> ocorrencias;
    // "Foram importado(s) ..." or "Não há arquivo com serviços a ser importado"
    QString Resumo() const;
};

// Appends to the works one service row per valid line of each file of the folder that matches
// the mask (files only, by name). Each file is one transaction: a failing line rolls the whole
// file back and leaves it in place; a file imported whole is moved, after its commit, into the
// folder's "Histórico" under a name no other file there has. A file whose content was already
// imported (the same digest in "Histórico") is refused. The format is "C<20>S<100>U<20>Q<20>",
// "CSV" (the definition's first line gives separator and quote) or a definition of formulas over
// `Linha`.
// What the progress window follows of a run; each may be left empty. Preparar gets the lines of
// every file, Avancar comes after each line, Cancelado is asked before each.
struct TEvolucaoDaImportacao {
    std::function<bool()> Cancelado;
    std::function<void(const QString &)> Fase;
    std::function<void(int linhas)> Preparar;
    std::function<void()> Avancar;
    // Where a line's row goes, when not straight into the table: the works editor's own rows, so
    // that its rules for a new row apply. Empty values come as nulls.
    std::function<void(const QVariant &codigo, const QVariant &titulo, const QVariant &unidade, const QVariant &qtde)> GravarLinha;
};
TResultadoDaImportacaoDeServicos ImportarServicosObra(db::Connection &conexao, int obra, const QString &pasta, const QString &mascara, const QString &formato,
                                            const QString &definicao, const TEvolucaoDaImportacao &evolucao = {});

// For tests: runs after each line is written, inside the file's transaction.
extern std::function<void(const QString &arquivo, int linha)> GanchoDaImportacao;
