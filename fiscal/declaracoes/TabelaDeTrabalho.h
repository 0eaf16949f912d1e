#pragma once
// The fiscal rows of a branch and period that a declaration's aid reads many times: a temporary
// table of the operator's company connection with a name of its own per run, filled once from
// the fiscal rows with the values the declarations add up, dropped when the run has read it
// (also after an error), so two operators never share one.
#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Connection;
}

namespace fiscal {

struct TLinhaDoLivro;

class TTabelaFiscalDeTrabalho {
public:
    explicit TTabelaFiscalDeTrabalho(db::Connection *conexao);
    ~TTabelaFiscalDeTrabalho();
    TTabelaFiscalDeTrabalho(const TTabelaFiscalDeTrabalho &) = delete;
    TTabelaFiscalDeTrabalho &operator=(const TTabelaFiscalDeTrabalho &) = delete;

    // Drops a table of an earlier run and fills a new one; the period, the branch and the blocks
    // left out reach the statement as values.
    void Criar(const QDate &inicio, const QDate &fim, const QString &filial, const QStringList &blocosExcluidos);
    // Every row of the table.
    std::vector<TLinhaDoLivro> Linhas();
    void Apagar();
    bool Existe() const { return criada_; }
    const QString &Nome() const { return nome_; }

private:
    db::Connection *conexao_;
    QString nome_;
    bool criada_ = false;
};

// The statement that fills the table named "#Trabalho" (the table's own name takes its place).
QString CriacaoDaTabelaFiscalDeTrabalho();

}
