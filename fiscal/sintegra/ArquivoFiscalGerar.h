#pragma once
#include "fiscal/sintegra/ConsultasDoSintegra.h"
#include "fiscal/sintegra/ModeloDoArquivoFiscal.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal {

// What the operator chose for one Sintegra file.
struct TOpcoesDoSintegra {
    QString Filial;      // blank: every branch
    QDate DataInicial, DataFinal;
    QString Arquivo;
    QString Natureza = QStringLiteral("1");
    QString Finalidade = QStringLiteral("1");
    QString Estado;      // blank: every state
    QString Conteudo;
    bool SAPI = false;
    bool Registro88SP02 = false;
    QString SerieECF;
    QString FiltroPorGrupos;
    bool Inventario = false;
};

// Records 88SP02 to 88SP04 outside SAPI (88SP02 also when not asked for): their statements as
// written, made to return nothing. Other datasets' lines are left as they are.
void LinhasForaDoSAPI(const TConsultaDoSintegra &consulta, const TOpcoesDoSintegra &opcoes, QStringList &linhas);

// The options into a dataset's parameters (those it has); the ECF's (the day after the period,
// the series, the day) only when asked for.
void DefinirParametros(db::Dataset &d, const QString &nome, const TOpcoesDoSintegra &opcoes, bool comOsDoEcf);

// The Sintegra file of a branch and period: the work table, one dataset per record type and the
// template (the branch's, else the company's, else the standard one) that turns their rows into
// the file's lines. The file is written whole under a temporary name and renamed at the end, so
// an error leaves any older file as it was.
class TArquivoFiscalGerar {
public:
    // On the operator's company connection unless another is given.
    explicit TArquivoFiscalGerar(db::Connection *conexao = nullptr);
    // Over datasets of its own (the previous generation's), on the connection given.
    TArquivoFiscalGerar(db::Connection *conexao, const std::vector<TConsultaDoSintegra> &consultas);
    ~TArquivoFiscalGerar();
    TArquivoFiscalGerar(const TArquivoFiscalGerar &) = delete;
    TArquivoFiscalGerar &operator=(const TArquivoFiscalGerar &) = delete;

    // Runs the whole generation; raises on any database, template or file error, having
    // written nothing and dropped the work table.
    void GerarArquivo(const TOpcoesDoSintegra &opcoes);

    // The steps of a generation, in order.
    void CriarTabelaDeTrabalho(const QDate &inicio, const QDate &fim);
    void AbrirConjuntos(const TOpcoesDoSintegra &opcoes);
    TModeloDoArquivoFiscal ModeloDaFilial(const QString &filial) const;
    QStringList Linhas(const TModeloDoArquivoFiscal &modelo, const TOpcoesDoSintegra &opcoes);
    void ApagarTabelaDeTrabalho();

    bool TabelaDeTrabalhoCriada() const { return tabelaCriada_; }
    // A name of its own per generation: the connections of one login share their temporary
    // tables, so two generations of one program never meet in one table.
    QString NomeDaTabelaDeTrabalho() const { return tabela_; }
    db::Dataset *Conjunto(const QString &nome) const;
    // 0 when the movement datasets are all empty.
    int Movimento() const;

    // The lines as the file holds them: code page 1252, CR LF after each.
    static QByteArray Conteudo(const QStringList &linhas);

private:
    class Execucao;
    void ReabrirDetalhes(db::Dataset &mestre);
    bool SubstituicaoDosDocumentos(db::Dataset &mestre);
    void DesfazerSubstituicaoDosDocumentos();

    db::Connection *conexao_;
    const std::vector<TConsultaDoSintegra> *consultas_;
    std::map<QString, std::unique_ptr<db::Dataset>> conjuntos_; // by name in upper case
    // the names as the model spells them, each found once: every field of every line asks
    mutable QHash<QString, db::Dataset *> porGrafia_;
    bool tabelaCriada_ = false;
    QString tabela_;
    QSet<QString> usados_; // the datasets the model names, in upper case
    // "Reg_54ST" read for every document in one statement while the model only reads its value
    // (no band walks it): the per-document dataset kept aside meanwhile, each document's row
    // by its table and key
    bool substituicaoDeUmaVez_ = false, substituicaoLida_ = false;
    std::unique_ptr<db::Dataset> substituicaoAParte_;
    QHash<QPair<QString, qint64>, int> linhasDaSubstituicao_;
};

}
