#pragma once
// The preventive generation: the intervention plan of an equipment's model turned into one
// service order with the services that fell due on its meter, their joint services and their
// components to check, the waiting predictive services that are due, and the equipment's
// reference point moved on. Also the handling of the pending services of closed orders.
#include <QDateTime>
#include <QHash>
#include <QVariant>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TVeiculo;

namespace db {
class Connection;
}

namespace os_detalhe {
class Insercoes;
}

// The generator the generation window runs: the plan-based one, or with the installation option
// PersonalizacaoCliente12 the sequence-based one, once that is registered (until then the option
// is refused with a message).
struct TGeradorDeOS {
    virtual ~TGeradorDeOS() = default;
    virtual int GerarOS(const QString &prefixo) = 0;
    virtual QString CodigoGerado() const = 0;
    virtual QStringList Avisos() const = 0;
    // A reason nothing was generated that must be listed as an error, and a warning to list
    // after the order; empty for none.
    virtual QString Motivo() const { return {}; }
    virtual QString Advertencia() const { return {}; }
    // The subassembly orders of the equipment due now (only the sequence-based generator has them).
    struct TSubconjunto {
        int id = 0;
        QString codigo;
    };
    virtual std::vector<TSubconjunto> SubconjuntosDevidos(const QString &) { return {}; }
    virtual int GerarOSSubconjunto(int) { return 0; }
    // Called at the steps of a generation ("lido" once the equipment and its window are read,
    // "cabecalho" after the header, "item" after each service, "preditivo" before a
    // predictive service is marked taken, "preditivos" after them); a raise there fails the generation as a database error would.
    std::function<void(const QString &etapa)> AoPassar;
};

class TOS : public QObject, public TGeradorDeOS {
    Q_OBJECT
public:
    // On the company connection of the data module unless another is given; the handling of
    // pending services ("2", "3" or another value) is read once, here.
    explicit TOS(QObject *dono = nullptr, db::Connection *conexao = nullptr);
    ~TOS() override;

    // The NUMOS of the order generated for the equipment, or 0 when nothing was due. Runs in
    // the caller's transaction and does not commit. Raises when the model has no plan items,
    // and when another workstation moved the equipment's reference point or took one of its
    // predictive services since this generation read them (the caller rolls back).
    int GerarOS(const QString &prefixo) override;

    // Pending services of the order `numos` as stored (closed: `Saída` set; open again: not):
    // mode "2" makes them waiting predictive services, or removes those again; mode "3" copies
    // them into the equipment's open corrective order (a new one when there is none), or removes
    // the copies again. Reopening is refused while a copy or a predictive service was done,
    // taken or copied on by another order.
    void GerarServicosPreditivosDosPendentes(int numos);
    void TransferirPendentesParaCorretiva(int numos);
    // Mode "3": the pending services of the equipment's other open orders copied into the new
    // order `numos`, those orders marked transferred.
    void IncorporarPendentes(int numos, const QString &equipamento);

    QString ModoDosPendentes() const { return modo_; }
    // The code of the order the last GerarOS wrote.
    QString CodigoGerado() const override { return codigo_; }
    // What the last GerarOS left out and the operator should see: plan items without a
    // positive interval.
    QStringList Avisos() const override { return avisos_; }

    db::Connection &Conexao() const;

protected:
    struct TItemDoPlano {
        qint64 id = 0;
        QString interv, compartimento, servico;
        int horas = 0;
        QVariant horasPrimeira;
        bool parada = false;
    };
    struct TGrupo {
        bool parada = false;
        std::vector<TItemDoPlano> itens;  // greatest interval first
    };
    struct TDisparo {
        bool existe = false;
        QDateTime data;
        qint64 acumulado = 0;
    };

    void passar(const char *etapa);
    // A machine's run begins: the last run's state cleared, the equipment selected and its model,
    // last generation, anticipation and accumulated value read; its INDICEATR and plan returned.
    void comecarEquipamento(const QString &prefixo, QVariant &atr, QVariant &plano);
    // The due services of one pass.
    void analisarPlano(const std::vector<TGrupo> &grupos);
    void criarCabecalho();
    qint64 incluirItem(const TItemDoPlano &item, double vencimento, const TDisparo &disparo, const QVariant &agregadoAo);
    void incluirServicosPreditivos();
    TDisparo obterDataDisparo(double vencimento);
    QString chave(const QString &servico, const QString &compartimento, const QString &interv) const;
    void copiarItem(const QHash<QString, QVariant> &origem, int destino);

    db::Connection *conexao_ = nullptr;
    std::unique_ptr<TVeiculo> veiculo_;
    std::unique_ptr<os_detalhe::Insercoes> insercoes_;
    QString modo_;

    // One call's working state.
    QString prefixo_, modelo_, codigo_;
    int veiculoAtual_ = 0;
    double acumulado_ = 0, acRefLido_ = 0, indiceAnt_ = 0;
    qint64 inicio_ = 0, fim_ = 0;
    int maiorParada_ = 0;
    bool gerou_ = false, largo_ = false;
    int numos_ = 0;
    QDateTime dataSolicitacao_;
    QSet<QString> naOrdem_;
    QStringList avisos_;
    // Read once a generation: the plan's components to check and joint services by plan item,
    // and the trigger reading by due point.
    QHash<qint64, QList<QHash<QString, QVariant>>> componentes_, agregados_;
    QHash<qint64, TDisparo> disparos_;
};

using TFabricaDeGerador = std::function<std::unique_ptr<TGeradorDeOS>(QObject *dono, db::Connection *conexao)>;
// Sets the sequence-based generator's maker.
void RegistrarGeradorPorSequencias(TFabricaDeGerador fabrica);
// Whether the installation runs the sequence-based generation (PersonalizacaoCliente12).
bool GeracaoPorSequencias();
// The generator by the option; raises EErro for the option on without its generator.
std::unique_ptr<TGeradorDeOS> CriarGeradorDeOS(QObject *dono, db::Connection *conexao = nullptr);
