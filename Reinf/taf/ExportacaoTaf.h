#pragma once
// One run of the TAF export: the checks of what was typed, the run's work tables of the fiscal
// book's rows and of the service notes (temporary tables of the run's own session, under names
// of the run's own, dropped at its end), the records and the save.
#include "Reinf/taf/LeiauteTaf.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace reinf::taf {

struct OpcoesTaf {
    QDate DataIni, DataFim;
    QString Matriz, Contato, Contador, Contabilidade, CRC;
    QString Arquivo; // as typed; the messages name it without its blanks
    bool Produtos = false, Servicos = false;
};

// The first refusal of the options, empty when none: the six of the window in their order, then
// a final date before the initial, a code that names no row (or is not a number), a file name
// empty or in a folder that cannot be written, and a CPRB apuração of the branch over another
// period that meets this one. Reads FILIAL, CADASTRO and the CPRB apurações only.
QString RecusaDaExportacaoTaf(db::Connection &conexao, const OpcoesTaf &opcoes);

// "1" for a branch that opts for the Simples Nacional ("S"), "2" for one above its limit ("E"),
// else "3".
QString CrtDaFilial(const QString &optanteSimplesNacional);

// The heading lines of the occurrence blocks, five each.
const QStringList &CabecalhoDoNCM();
const QStringList &CabecalhoDoCST();

// The run's phases and steps as the progress window shows them. AvancarItem raises EAbort
// when the operator cancelled: the run then ends without a word and without a file.
class ProgressoTaf {
public:
    virtual ~ProgressoTaf() = default;
    virtual void Fase(const QString &) {}
    virtual void Passo(int /*percentual*/) {}
    virtual void Avancar() {}
    virtual void Preparar(int /*percentual*/, int /*quantidade*/, int /*intervalo*/) {}
    virtual void AvancarItem() {}
};

class GeracaoTaf {
public:
    GeracaoTaf(db::Connection &conexao, OpcoesTaf opcoes);
    // Drops the work tables when they were made.
    ~GeracaoTaf();
    GeracaoTaf(const GeracaoTaf &) = delete;
    GeracaoTaf &operator=(const GeracaoTaf &) = delete;

    // The work tables and every line; raises on a database error. The same in two steps.
    void Montar();
    void CriarTabelasDeTrabalho();
    void EscreverRegistros();

    // Each occurrence of the checks as the progress list shows it, with each block's heading once.
    const QStringList &Ocorrencias() const { return ocorrencias_; }
    const EscritorTaf &Escritor() const { return escritor_; }
    const QString &TabelaEFD() const { return tempEFD_; }
    const QString &TabelaNFS() const { return tempNFS_; }
    bool TabelasCriadas() const { return tabelasCriadas_; }
    void Salvar() const { escritor_.Gravar(opcoes_.Arquivo); }
    // Not owned; null shows nothing.
    void DefinirProgresso(ProgressoTaf *progresso) { progresso_ = progresso ? progresso : &semProgresso_; }

private:
    std::unique_ptr<db::Dataset> Consulta(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;
    void Executar(const QString &sql, const std::vector<std::pair<QString, QVariant>> &parametros = {}) const;
    QString ComTabelas(QString sql) const;
    void EscreverCadastros();
    void EscreverIdentificacao();
    void EscreverParticipantes();
    void EscreverProdutos();
    void EscreverNaturezasEObservacoes();
    void EscreverDocumentos();
    void EscreverCPRB();
    void EscreverItens(const LinhaTaf &documento, const std::vector<LinhaTaf> &itensDoDocumento);
    void VerificarCSTPisCofins(const QString &numref, const QString &numDoc, const QString &cstPis, const QString &cstCofins);
    void VerificarNCM(const LinhaTaf &produto);
    void Ocorrencia(bool &cabecalhoListado, const QStringList &cabecalho, const QString &texto);

    db::Connection &conexao_;
    OpcoesTaf opcoes_;
    ProgressoTaf semProgresso_;
    ProgressoTaf *progresso_ = &semProgresso_;
    EscritorTaf escritor_;
    QString tempEFD_, tempNFS_;
    bool tabelasCriadas_ = false;
    bool cabecalhoCST_ = false, cabecalhoNCM_ = false;
    QString atividadeEFD_;
    std::unique_ptr<LinhaTaf> consumo_; // the consumption product, read once
    QStringList ocorrencias_;
};

enum class DesfechoTaf {
    Recusado,        // a check refused; nothing was read but FILIAL and CADASTRO
    Gerado,          // saved without occurrences
    GeradoComErros,  // occurrences listed, "Sim" to the question
    NaoGerado,       // occurrences listed, "Não": nothing saved
    Falhou,          // a database or file error: nothing saved, an older file whole
    Cancelado,       // the operator cancelled the progress window: nothing saved, nothing said
};
struct ResultadoTaf {
    DesfechoTaf desfecho = DesfechoTaf::Recusado;
    QString mensagem;
    QStringList ocorrencias;
    QList<TrocaDeSeparador> trocas;
    bool tabelasCriadas = false;
};

// The question asked when the checks listed occurrences; true saves the file.
using PerguntaTaf = std::function<bool(const QString &pergunta)>;
// Each occurrence line, handed over before the question.
using OcorrenciaTaf = std::function<void(const QString &linha)>;
ResultadoTaf ExecutarExportacaoTaf(db::Connection &conexao, const OpcoesTaf &opcoes, const PerguntaTaf &perguntar,
                                   const OcorrenciaTaf &listar = {}, ProgressoTaf *progresso = nullptr);

}
