#pragma once
#include "platform/db/Dataset.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

class TEvolucaoComLista;
class TLibCamposAgregados;

// Brings the company database in line with the customisation tables, one entity after the
// other: the user tables with their serial key and their master's key, the grant, the
// physical columns of the aggregated fields, the indexes, and the entities' SQL routines.
// Each entity's tables, columns and indexes change in one transaction, so an entity that
// fails is listed and left as it was; the analysis goes on with the next.
class TAnalisarTabAgr : public QObject {
    Q_OBJECT
public:
    explicit TAnalisarTabAgr(QObject *dono = nullptr);
    ~TAnalisarTabAgr() override;

    void Executar();
    void AnalisarLista(const QStringList &entidades);
    void AnalisarEntidade(const QString &entidade);
    void AnalisarTabela(const QString &tabela, db::Dataset &linha);
    void RecriarIndices(db::Dataset &linha);
    void RegistrarOcorrencia(const QString &entidade, const QString &mensagem);

    // The progress window outlives the analysis: it stays open with its list.
    QPointer<TEvolucaoComLista> Evolucao;
    int EntidadesComOcorrencias = 0;
    // The entity being analysed had an occurrence that did not stop it.
    bool OcorrenciaNaEntidade = false;

    db::Dataset qryTabelaAgregada{QStringLiteral("qryTabelaAgregada")};
    db::Dataset qryCampoAgr{QStringLiteral("qryCampoAgr")};
    db::Dataset qryTabAgr{QStringLiteral("qryTabAgr")};
    db::Dataset qryPrgAgr{QStringLiteral("qryPrgAgr")};

private:
    void RecriarRotinas(const QString &entidade, const QString &tabela);
    TLibCamposAgregados *motor_ = nullptr;
};

// The analysis behind "Ferramentas" -> "Analisar entidades"; administrators only. Returns the
// progress window, which stays open until the operator closes it.
TEvolucaoComLista *AnalisarEntidades(QObject *dono);
