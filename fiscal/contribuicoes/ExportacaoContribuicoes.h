#pragma once
// One run of the EFD-Contribuições file of a company and period: the establishments (the head
// office and every branch a block has data for), blocks A, C, D and F per establishment, block 0
// from the codes those blocks named, blocks M and 1 without data, block 9 and the save.
#include "fiscal/Sped.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace fiscal::contribuicoes {

// What the operator chose: each code is the first character of its choice ("" when none).
struct TOpcoesContribuicoes {
    QDate DataIni, DataFim;
    QString Matriz;
    QString Finalidade = QStringLiteral("0");
    QString Recibo, Situacao, Incidencia;
    QString Contabilista, CRC;
    QString Arquivo;
};

// The codes one establishment's lines name, which its block 0 group describes.
struct TColetorContribuicoes {
    QSet<qint64> Participantes;
    QSet<QString> Unidades, Itens, Observacoes, Naturezas;
    void Participante(qint64 numcad)
    {
        if (numcad > 0)
            Participantes.insert(numcad);
    }
    void Item(const QString &numref, const QString &unidade = {})
    {
        if (!numref.trimmed().isEmpty())
            Itens.insert(numref.trimmed());
        if (!unidade.trimmed().isEmpty())
            Unidades.insert(unidade.trimmed());
    }
};

class TGeracaoContribuicoes;

// A block of the file: the establishments it has data for (its x001 indicator is "0" when there
// is one) and the lines of one of them between its x001 and its x990.
struct BlocoContribuicoes {
    QString bloco;
    std::function<QStringList(TGeracaoContribuicoes &)> estabelecimentos;
    std::function<void(TGeracaoContribuicoes &, const QString &filial)> escrever;
};
// Blocks A, C, D and F in file order.
const std::vector<BlocoContribuicoes> &BlocosContribuicoes();

class TGeracaoContribuicoes {
public:
    TGeracaoContribuicoes(db::Connection &conexao, TOpcoesContribuicoes opcoes);
    // Drops the run's table of documents.
    ~TGeracaoContribuicoes();
    TGeracaoContribuicoes(const TGeracaoContribuicoes &) = delete;
    TGeracaoContribuicoes &operator=(const TGeracaoContribuicoes &) = delete;

    // Writes every line; raises on a database error. The same in two steps: blocks A, C, D and F,
    // then block 0 from what they named, blocks M, 1 and 9.
    void Montar();
    void EscreverBlocos();
    void Concluir();
    const TEscritorSped &Escritor() const { return escritor_; }
    // Writes the file whole under the name typed; raises, leaving an older file as it was.
    void Salvar() const;

    // What the blocks read.
    const TOpcoesContribuicoes &Opcoes() const { return opcoes_; }
    db::Connection &Conexao() const { return conexao_; }
    TEscritorSped &Linhas() { return escritor_; }
    TColetorContribuicoes &Coletor(const QString &filial) { return coletores_[filial]; }
    // The run's table of the period's fiscal documents (made at the first call, a temporary
    // table under a name of the run's own), which blocks C and D choose their documents from.
    const QString &Documentos();
    std::unique_ptr<db::Dataset> Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;
    // The account of a record: the rule resolved with the cost centre (a fixed account as it is,
    // "?" filled from the cost centre's code, an expression evaluated); a result still holding
    // "?" is empty. Every account written is kept for the 0500 records.
    QString Conta(const QString &regra, const QString &centroDeCusto);
    // The account rule of a category (`EVENTO.CODCTA`), empty for none.
    QString RegraDaCategoria(const QString &categoria) const;
    const QStringList &ContasEscritas() const { return contas_; }
    // The first cost centre of a document's posting ("DOCREC" or "DOCPAG"), empty for none.
    QString PrimeiroCentroDeCusto(const QString &tabela, qint64 numint) const;
    // The account of the largest category line of a document's provision posting, empty for none.
    QString ContaDaProvisao(const QString &tabela, qint64 numint) const;

private:
    void EscreverContas();
    void EscreverAbertura();
    void EscreverEstabelecimento(const QString &filial);

    db::Connection &conexao_;
    TOpcoesContribuicoes opcoes_;
    TEscritorSped escritor_;
    std::map<QString, TColetorContribuicoes> coletores_;
    QStringList contas_;
    QStringList estabelecimentos_;
    QString documentos_;
    bool documentosCriados_ = false;
    mutable QHash<QString, QString> regras_;
};

// A whole run: the check of the period, the lines and the save. A refusal writes nothing; an
// error writes nothing, keeps an older file whole and says the file was not made.
enum class TDesfechoContribuicoes { Recusado, Gerado, NaoGerado };
struct TResultadoContribuicoes {
    TDesfechoContribuicoes desfecho = TDesfechoContribuicoes::Recusado;
    QString mensagem;
};
TResultadoContribuicoes ExecutarExportacaoContribuicoes(db::Connection &conexao, const TOpcoesContribuicoes &opcoes);

}
