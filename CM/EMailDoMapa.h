#pragma once
// "Mapa nº <n> foi autorizado": the e-mail that tells the buyer who made a map that it was
// authorised, addressed to the operator of the map's login (its part after the domain).
#include "Repositorio/core/EMail.h"

namespace cm {
// The operator's name in a login "DOMÍNIO\nome"; a login without domain whole.
QString NomeDoComprador(const QString &login);
}

class TMensagemEMailParaCompradorDoMapa : public TMensagemEMailGenerica {
    Q_OBJECT
public:
    explicit TMensagemEMailParaCompradorDoMapa(QWidget *dono = nullptr);
    ~TMensagemEMailParaCompradorDoMapa() override;

    settings::FormStorage MemoriaLocal;  // the subject and text the operator left

    void Iniciar(int mapa);
    void Enviar() override;
    QString SubstituirMarcadores(QString texto) const;
    const TOperadorEMail &Comprador() const { return comprador_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool memoriaLocalRestaurada_ = false;
    int mapa_ = 0;
    TOperadorEMail comprador_;
};

void EnviarEMailCompradorDoMapa(int mapa);
