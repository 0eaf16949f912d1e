#pragma once
// The e-mails of a quotation map: "Coleta de preços do mapa nº <n>", each supplier's own
// price-collection form as a PDF, to the supplier's or its quotation contact's address; and
// "Mapa nº <n> foi autorizado", which tells the buyer who made a map that it was authorised,
// addressed to the operator of the map's login (its part after the domain).
#include "Repositorio/core/EMail.h"

#include <QPointer>

#include <vector>

class QTableWidget;
class TColetaEmissao;

namespace db {
class Connection;
}

namespace cm {
// The operator's name in a login "DOMÍNIO\nome"; a login without domain whole.
QString NomeDoComprador(const QString &login);

// "<mapa>" and "<destinatario>" in any case; "<remetente>" and "<empresa>" by the login and the
// company, or by nothing and the signature when the sender has one.
QString SubstituirMarcadoresDoMapa(QString texto, int mapa, const QString &destinatario, const QString &remetente,
                                   const QString &empresa, const QString &assinatura);

// One supplier of a map with a bid, once per contact of the quotation sector (once with no contact).
struct LinhaDaColeta {
    int Fornecedor = 0;
    QString Nomecad, EMail, Contato, EMailContato, Telefone;
    bool EnvEmailCadastro = false, EnvEmailContato = false;
};
// By supplier name; ticked on the contact's side when the contact has an address, else on the
// supplier's when it has one.
std::vector<LinhaDaColeta> LerFornecedoresDaColeta(db::Connection &empresa, int mapa);
}

class TMensagemEMailParaColeta : public TMensagemEMailGenerica {
    Q_OBJECT
public:
    explicit TMensagemEMailParaColeta(QWidget *dono = nullptr);
    ~TMensagemEMailParaColeta() override;

    QWidget *tbsFornecedores = nullptr;
    QTableWidget *grdFornecedores = nullptr;
    settings::FormStorage MemoriaLocal;  // subject, text and the collection's model
    QString Modelo;                      // the stored model of the collection form

    void Iniciar(int mapa);
    const std::vector<cm::LinhaDaColeta> &Linhas() const { return linhas_; }
    // A tick of the grid: column 0 the supplier's address, 4 the contact's.
    void Marcar(int linha, bool contato, bool marcado);
    // "Alterar modelo da coleta".
    void AlterarModelo();
    // The collection print window, made once and kept for every message.
    TColetaEmissao &Coleta();

    void PrepararEnvio() override;
    void Enviar() override;
    // The addresses of the last sending, separated by ", ".
    QString Enviados;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void EnviarUma(const QString &endereco, const QString &nome, int fornecedor);
    void MostrarLinhas();

    bool memoriaLocalRestaurada_ = false;
    int mapa_ = 0;
    std::vector<cm::LinhaDaColeta> linhas_;
    QPointer<TColetaEmissao> coleta_;  // gone when its window freed itself on closing
};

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
void EnviarEMailColetaDoMapa(int mapa);
