#pragma once
// The preventive generation by maintenance sequences: the machine's meter unit names a sequence
// of overhauls (SeqMan, SeqManProg); the next step gives the overhaul to do now, the fleet's main
// preventive service (PARFROTA.ServicoPrincipalPreventivas) decides when it is due, and the order
// takes every plan service of that overhaul. Also the orders of subassemblies whose durability is
// reached. Joint services, components, predictive and pending services as the plan generation.
#include "fleet/os/GeracaoPreventiva.h"

class TOSVond : public TOS {
    Q_OBJECT
public:
    explicit TOSVond(QObject *dono = nullptr, db::Connection *conexao = nullptr);

    // 0 with Motivo() set when the model has no services for the overhaul; AcRef and SeqRef
    // move only from the values this generation read.
    int GerarOS(const QString &prefixo) override;
    int GerarOSSubconjunto(int idSubconjunto) override;
    std::vector<TSubconjunto> SubconjuntosDevidos(const QString &prefixo) override;

    QString Motivo() const override { return motivo_; }
    // The warning after an order whose main service was not found as the overhaul itself.
    QString Advertencia() const override { return principalEncontrado_ ? QString() : advertencia_; }
    bool PrincipalEncontrado() const { return principalEncontrado_; }

    // "Hora", "Km", "Dias" for the units H, K, D; another unit as it is.
    static QString NomeDaUnidade(const QString &unidade);

private:
    struct TLinha {
        int classe = 0, horas = 0;
        bool parada = false;
        QString interv, compartimento, grupo, servico;
    };
    void analisarSequencia(const std::vector<TLinha> &linhas);
    void criarCabecalhoVond(const QString &subtipo);
    qint64 incluirItemVond(const QHash<QString, QVariant> &item, const QString &grupo, const QVariant &marcPrev, const QVariant &agregadoAo);
    void anotarTrocasDeOleo();

    QString motivo_, advertencia_, principal_;
    bool principalEncontrado_ = false, naoDevido_ = false, temVencimento_ = false;
    double vencimento_ = 0, leituraPlanejada_ = 0, intervaloBase_ = 0, seqRefLida_ = 0;
    int sequencia_ = 0, progressao_ = 0, plano_ = -1;
    TDisparo disparo_;
};

// Registers TOSVond as the generator of the sequence option.
void RegistrarGeracaoPorSequencias();
