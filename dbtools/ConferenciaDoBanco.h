#pragma once
// The database check: the payables, receivables and purchase orders walked record by record, each checked,
// corrected where a rule knows how and saved in a transaction of its own, then the steps that
// work on whole tables. Every finding is one occurrence ("Erro" or "Advt"). It changes data of
// every workstation, so only an administrator runs it, and never while another copy of the
// program is connected to the company.
#include "Repositorio/forms/evolucao/Evolucao.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QTreeWidget;
class QListWidget;
class QPushButton;

namespace db {
class Connection;
}

namespace dbtools {

enum EOpcaoDaConferencia {
    ocAnalisarPagar,
    ocAnalisarReceber,
    ocConverter1N,
    ocVerificarLocal,
    ocPreencherLocal,
    ocItensDeEntradas,
    ocItensDeSaidas,
    ocIndicadorIRRF,
    ocTipoDeMovimento,
    ocLancamentosContabeis,
    ocBensComProdutos,
    ocDocumentosEstornados,
    ocDiarioCancelados,
    ocCustoMedio,
    ocCategoriaBancaria,
    ocMapasDeCotacao,
    ocPedidosDeCompra,
    ocLancamentosDoAtivo,
    kOpcoesDaConferencia
};
using TOpcoesDaConferencia = std::array<bool, kOpcoesDaConferencia>;

// The captions of the options, in their order.
QStringList TextosDasOpcoesDaConferencia();
// The options whose steps this database has the tables for; the others are shown disabled.
bool OpcaoDaConferenciaDisponivel(int opcao);

struct TOcorrenciaDaConferencia {
    bool Erro = false;
    QString Tabela, Descricao, Comando;
};

// What the window gives the run. Every member may be left empty.
struct TGanchosDaConferencia {
    std::function<void(const QString &)> fase;
    std::function<bool()> cancelado;
    std::function<void(int)> maximo;
    std::function<void()> avancar;
    std::function<void(const TOcorrenciaDaConferencia &)> ocorrencia;
    // The IRRF question: 6 yes, 7 no, 2 cancel (yes when empty).
    std::function<int(const QString &)> perguntar;
    // Inside each record's transaction, before its changes are written.
    std::function<void(const QString &tabela, qint64 chave)> antesDeGravar;
};

enum class EFimDaConferencia { Concluida, Interrompida };

struct TResultadoDaConferencia {
    EFimDaConferencia Fim = EFimDaConferencia::Concluida;
    int Registros = 0;
    // Interrupted at the IRRF question, before any step ran.
    bool AntesDosPassos = false;
    std::vector<TOcorrenciaDaConferencia> Ocorrencias;
};

// The other copies of the program connected to the company ("login em computador"), this copy
// (its computer and process) left out.
QStringList OutrasEstacoesConectadas(db::Connection &adm, const QString &computador, qint64 processo);

// Raises before anything runs when `quem` is not an administrator or another copy is connected.
// `empresa` takes the corrections; `adm` reads the connections and the parameters.
TResultadoDaConferencia ConferirBancoDeDados(db::Connection &empresa, db::Connection &adm, const QString &quem,
                                             const TOpcoesDaConferencia &opcoes, bool advertencias, const TGanchosDaConferencia &ganchos,
                                             const QString &computador, qint64 processo);

// "Após conversão...": the confirmation, then the run in its progress window.
void ExecutarConferenciaDoBancoDeDados();
void RegistrarConferenciaDoBanco();

}

class TConfirmaConferencia : public QDialog {
    Q_OBJECT
public:
    explicit TConfirmaConferencia(QWidget *dono = nullptr);
    dbtools::TOpcoesDaConferencia Opcoes() const;
    void AjustarComponente();
    void cbxVerificarTudoClick();
    QListWidget *clbOpcoes = nullptr;
    QCheckBox *cbxVerificarTudo = nullptr, *chbMostrarAdvertencias = nullptr;
    QPushButton *btnSim = nullptr, *btnNao = nullptr;
};

// The run's window: the phase, the bar and the occurrences as they come; once finished its
// button reads "OK" and, with occurrences, "Imprimir a listagem abaixo" prints them.
class TEvolucaoConferencia : public TEvolucao {
    Q_OBJECT
public:
    explicit TEvolucaoConferencia(QWidget *dono = nullptr);
    void AdicionarOcorrencia(bool erro, const QString &tabela, const QString &descricao, const QString &comando);
    // Runs the check with the window's bar, phase and cancel button.
    void ExecutarConferencia(const dbtools::TOpcoesDaConferencia &opcoes, bool advertencias);
    void lblImprimirErrosClick();
    QLabel *lblErros = nullptr, *lblImprimirErros = nullptr;
    QTreeWidget *lstDocs = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
