/*
 * Runs a billing batch behind a progress window and opens the two windows from which batches
 * start. The batch arrives as a callback and reports to an adapter, which adds rows to the
 * window's list, moves its bar and hands back its cancel flag. Whether the callback returns or
 * throws, the same window then receives the summary and stays open for the caller.
 */
#include "Sf/faturas/GeracaoCobranca.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/forms/evolucao/EvolucoesFinanceiras.h"
#include "Sf/faturas/EdicaoFatCadastro.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"

#include <QApplication>

#include <algorithm>
#include <QLabel>
#include <QProgressBar>
#include <QTreeWidget>

using namespace sf::faturas;

namespace {

// The progress window's list and cancel button.
class TNaLista : public TAcompanhamentoDaCobranca {
public:
    explicit TNaLista(TEvolucaoGeracaoCobranca &j) : j_(j) {}
    // Events are processed first so that a click on the cancel button, waiting while the run holds
    // this thread, reaches the flag before it is read.
    bool Cancelado() override
    {
        QApplication::processEvents();
        return j_.Cancelado();
    }
    void Pessoa(const TPessoaDaCobranca &p) override
    {
        new QTreeWidgetItem(j_.lstDocs, {QStringLiteral("Início"), QString::number(p.Numcad), p.Nome});
        QApplication::processEvents();
    }
    // A number above 0 is the document generated; otherwise the error takes its place in the row.
    // The bar moves one step either way, while Pessoa only adds a row.
    void Documento(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override
    {
        new QTreeWidgetItem(j_.lstDocs, {numint > 0 ? QString::number(numint) : erro, QString::number(p.Numcad), p.Nome});
        j_.Avancar();
        QApplication::processEvents();
    }

    void Pagamento(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override { Linha(p, numint, erro, "Pgto"); }
    void Matricula(const TPessoaDaCobranca &p, int, int numint, const QString &erro) override { Linha(p, numint, erro, "Matr."); }
    // under the document's row: what its entry met, with its number, for the entry to be mended
    void ErrosDoLancamento(const TPessoaDaCobranca &p, int, int numint, const QString &erros) override
    {
        // The bar stays put: this row is detail about a document, not another unit of work.
        new QTreeWidgetItem(j_.lstDocs, {QString::number(numint) + QStringLiteral(": ") + erros, QString::number(p.Numcad), p.Nome});
        QApplication::processEvents();
    }

private:
    // a monitor's payable or an enrolment: its kind before the number, or after the error
    void Linha(const TPessoaDaCobranca &p, int numint, const QString &erro, const char *especie)
    {
        const QString e = QString::fromUtf8(especie);
        // With "Pgto", number 512 reads "Pgto 512"; with no number, an error "sem conta" reads
        // "sem conta(Pgto)".
        new QTreeWidgetItem(j_.lstDocs, {numint > 0 ? e + u' ' + QString::number(numint) : erro + u'(' + e + u')', QString::number(p.Numcad), p.Nome});
        j_.Avancar();
        QApplication::processEvents();
    }
    TEvolucaoGeracaoCobranca &j_;
};

} // namespace

TEvolucaoGeracaoCobranca *sf::faturas::GerarComEvolucao(bool notas, int maximo,
                                                       const std::function<TResultadoDaCobranca(TAcompanhamentoDaCobranca &)> &gerar)
{
    // It has no parent and is not deleted here, so it outlives the call.
    auto *j = new TEvolucaoGeracaoCobranca(nullptr);
    if (notas)
        j->setWindowTitle(QStringLiteral("Geração de notas de serviço"));
    j->Iniciar();
    // At least 1, because a Qt bar ranging from 0 to 0 shows a busy indicator instead of progress.
    j->pgbEvolucao->setMaximum(std::max(1, maximo));
    TNaLista lista(*j);
    // Declared outside the try: when the run throws, the summary below still reads it, with its
    // default values.
    TResultadoDaCobranca r;
    try {
        r = gerar(lista);
        j->setWindowTitle(r.Cancelada ? QStringLiteral("Geração cancelada") : QStringLiteral("Geração concluída"));
    } catch (const std::exception &e) {
        MensagemErro(MensagemDaExcecao(e));
        j->setWindowTitle(QStringLiteral("Erro na geração"));
    }
    j->DefinirFase(notas ? QStringLiteral("Foram geradas ") + QString::number(r.Gerados) + QStringLiteral(" notas de serviço")
                         : QStringLiteral("Foram gerados ") + QString::number(r.Gerados) + QStringLiteral(" documentos de cobrança"));
    // A cancelled run leaves the bar where it stopped, showing how far it got.
    if (!r.Cancelada)
        j->pgbEvolucao->setValue(j->pgbEvolucao->maximum());
    if (const QString erros = r.TextoDosErros(); !erros.isEmpty()) {
        j->lblHaErros->setText(erros);
        j->lblHaErros->show();
    }
    j->lblImprimir->show();
    j->Terminar(true);
    j->pnlPrincipal->setEnabled(true);
    return j;
}

void sf::faturas::AbrirGeracaoCobranca(bool direta)
{
    TAmpulheta ampulheta;
    QWidget *janela = CriarGeracaoCobranca(ui::mainWindow(), direta);
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}

void sf::faturas::AbrirFaturamentoDeServico()
{
    TAmpulheta ampulheta;
    QWidget *janela = CriarFaturamentoDeServico(ui::mainWindow());
    if (!janela)
        return;
    janela->setAttribute(Qt::WA_DeleteOnClose);
    MostrarForm(janela);
}
