#pragma once
// The monthly calculation of the fixed assets, without windows: for each asset and month the
// balances of the month before (or the opening balances, or the acquisition), the month's
// occurrences, the depreciation and the monetary correction, written as month-end balances
// (SDOBEM) and movement lines (LCTBEM), one transaction per asset and month. When a run ends
// without errors and was not cancelled, the closing mark DataSaldoAtivo moves to its last month.
#include "assets/calculo/Valor.h"

#include <QDate>
#include <QString>
#include <map>
#include <memory>
#include <vector>

namespace db {
class Connection;
class Dataset;
}

namespace assets {

// The four value groups: '0' cost, '1' revaluation, '2' and '3' the index differences.
inline constexpr int QuantidadeDeGrupos = 4;

struct TParametrosDoAtivo {
    QDate DataSaldo;          // the closing mark; null while no month was closed
    QDate MesContabilizado;   // the last month posted to the journal; null when none
    QString Indice;           // the correction index, in LCBA5 of the general database
    bool ContabilizarAquisicao = true;
};
TParametrosDoAtivo LerParametrosDoAtivo(db::Connection &empresa);

// -1 when b's month comes before a's, 1 when after, 0 in the same month.
int CompararMeses(const QDate &a, const QDate &b);
// The last day of the month after the closing mark; without a mark, `hoje`'s previous month.
QDate PrimeiroMesDoCalculo(const TParametrosDoAtivo &parametros, const QDate &hoje);

// What the run tells its progress window; every call may look at the cancel request.
class TProgressoDoCalculo {
public:
    virtual ~TProgressoDoCalculo() = default;
    virtual void Fase(const QString &) {}
    virtual void Bens(int /*quantidade*/) {}
    virtual void Meses(int /*quantidade, 0 for a run of one month*/) {}
    virtual void MesFeito() {}
    virtual void BemFeito() {}
    virtual bool Cancelado() { return false; }
};

struct TErroDoCalculo {
    QString Mensagem;
    int Bem = 0;
    QString Descricao;
    QDate Mes;
};

class TCalculoDoAtivo {
public:
    // `geral` holds the index values; `hoje` is the server's date, beyond which an active
    // asset is not calculated; `operador` goes to the operations log.
    TCalculoDoAtivo(db::Connection &empresa, db::Connection &geral, const QDate &hoje, const QString &operador);
    ~TCalculoDoAtivo();

    TProgressoDoCalculo *Progresso = nullptr;

    // From the month after the closing mark to the month of `ate`. Errors of an asset and
    // month go to Erros() and never stop the run; anything else raises.
    void Executar(const QDate &ate, bool substituir);

    const std::vector<TErroDoCalculo> &Erros() const { return erros_; }
    int BensAtualizados() const { return bensAtualizados_; }
    bool Cancelado() const { return cancelado_; }
    bool MesFechado() const { return mesFechado_; }
    // "Cálculo concluído - 3 bens tiveram o saldo atualizado - Mês fechado" and the like.
    QString Resumo() const;
    const TParametrosDoAtivo &Parametros() const { return parametros_; }

private:
    struct Bem;
    struct Consultas;
    bool CalcularMes(Bem &bem, const QDate &mes);
    void RemoverCalculoAPartirDe(const Bem &bem, const QDate &mes);
    bool VerificarPeriodoDoBem(const Bem &bem, const QDate &mes) const;
    bool LerSaldoCalculado(const Bem &bem);
    bool LerSaldoDaAquisicao(const Bem &bem);
    void LerSaldoInformado(const Bem &bem);
    TValor ObterValorIndice(const QDate &data);
    TValor ObterTaxaDoMes(const Bem &bem);
    bool ProcessarOcorrencias(const Bem &bem);
    void CalcularDepreciacao(const Bem &bem, const QDate &data, bool ocorrencia);
    void AplicarOcorrencia(const Bem &bem, const db::Dataset &ocorrencia);
    void GravarLancamento(const Bem &bem, const QDate &data, int grupo, QChar codigo, TValor dp, TValor cb, TValor cd,
                          const QVariant &numoco);
    void GravarSaldo(const Bem &bem, const QDate &data, int grupo, TValor vb, TValor vd);
    void FecharMes();
    void RegistrarErro(const QString &mensagem, const Bem *bem);

    db::Connection &empresa_;
    db::Connection &geral_;
    QDate hoje_;
    QString operador_;
    TParametrosDoAtivo parametros_;
    std::unique_ptr<Consultas> q_;
    std::vector<TErroDoCalculo> erros_;
    std::map<QDate, TValor> indices_;
    std::vector<std::pair<QDate, TValor>> reducoes_;  // REDTXDEP by start
    int bensAtualizados_ = 0;
    bool cancelado_ = false;
    bool mesFechado_ = false;
    bool substituir_ = false;
    bool umMes_ = false;
    QDate primeiro_, ultimo_;
    // the month being calculated
    QDate mes_, mesAnterior_, mesSeguinte_;
    QDate dataDoSaldo_;
    TValor vb_[QuantidadeDeGrupos], vd_[QuantidadeDeGrupos];
    TValor indiceDoMes_, indiceSeguinte_, taxa_;
    bool depreciacaoDoMesFeita_ = false;
    bool bemParado_ = false;
};

// Undoes the calculation from the month of `aPartirDe` on, for every asset, in one
// transaction: the lines and balances of those months go, the assets those months wrote off
// are active again and the closing mark moves to the month before. Refused for a month
// already posted to the journal, more than six months back or after the mark.
void ExcluirCalculoDoAtivo(db::Connection &empresa, const QDate &aPartirDe, const QString &operador);

}
