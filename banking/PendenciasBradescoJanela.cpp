/*
 * Lists payments in a grid, lets the operator choose a new type for each row and writes the
 * changes to the database on request. Pesquisar fills Pendencias and Preencher draws it, with row
 * i of the grid standing for element i of the vector. Edits go through DefinirTipoDaLinha, which
 * changes the vector and the grid together, and Aplicar hands the vector to AplicarPendencias. The
 * enabled state of btnAplicar doubles as the mark that there are unapplied changes, and both a new
 * search and closing the window consult it.
 */
#include "banking/PendenciasBradescoJanela.h"

#include "Repositorio/core/Ampulheta.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/ui/MdiHost.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Caption shown and code kept as the combo's item data; rows are matched by the code, not by the
// caption.
const std::pair<const char *, const char *> kTipos[] = {{"Inclusão", "0"}, {"Alteração", "5"}, {"Exclusão", "9"}, {"Nova inclusão", "N"}};

QString DataDaLinha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

constexpr int kPerguntaSimNaoComNao = 4 | 0x100;
constexpr int kSim = 6;

}

TPgtoEscrituralBRPendencias::TPgtoEscrituralBRPendencias(QWidget *dono) : QWidget(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralBRPendencias"));
    setWindowTitle(QStringLiteral("Pagamento escritural: Pendências"));
    // The window deletes itself once a close is accepted, so a pointer to it must not be kept
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto *coluna = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *rotulo = new QLabel(QString::fromUtf8("Pagamentos não confirmados enviados até:"), this);
    edtAte = new QLineEdit(this);
    edtAte->setObjectName(QStringLiteral("edtAte"));
    edtAte->setInputMask(QStringLiteral("99/99/9999"));
    // Starts at the day before the server's date; the local clock serves only when there is no
    // data module.
    edtAte->setText(DataDaLinha((ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate()).addDays(-1)));
    rotulo->setBuddy(edtAte);
    auto *pesquisar = new QPushButton(QStringLiteral("Pesquisar"), this);
    topo->addWidget(rotulo);
    topo->addWidget(edtAte);
    topo->addWidget(pesquisar);
    topo->addStretch();
    coluna->addLayout(topo);
    grdDocumentos = new QTreeWidget(this);
    grdDocumentos->setObjectName(QStringLiteral("grdDocumentos"));
    grdDocumentos->setRootIsDecorated(false);
    grdDocumentos->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Enviado em"), QStringLiteral("Documento"), QString::fromUtf8("Número"),
                                    QString::fromUtf8("Série"), QStringLiteral("Valor"), QStringLiteral("Data"), QStringLiteral("Origem"),
                                    QStringLiteral("IdLcto"), QString::fromUtf8("Emissão"), QString::fromUtf8("Histórico"), QStringLiteral("Desconto"),
                                    QString::fromUtf8("Acréscimo"), QString::fromUtf8("Código digitado"), QString::fromUtf8("Código"),
                                    QStringLiteral("Sacador avalista"), QStringLiteral("CNPJ ou CPF"), QStringLiteral("Nome"), QString::fromUtf8("Endereço"),
                                    QStringLiteral("CEP"), QStringLiteral("Conta"), QStringLiteral("Modo")});
    coluna->addWidget(grdDocumentos, 1);
    auto *baixo = new QHBoxLayout;
    auto *todas = new QPushButton(QStringLiteral("Alterar todas as linhas para o tipo selecionado"), this);
    todas->setFlat(true);
    btnAplicar = new QPushButton(QStringLiteral("Aplicar"), this);
    btnAplicar->setEnabled(false);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    baixo->addWidget(todas);
    baixo->addStretch();
    baixo->addWidget(btnAplicar);
    baixo->addWidget(fechar);
    coluna->addLayout(baixo);
    connect(pesquisar, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(btnAplicar, &QPushButton::clicked, this, [this] { Aplicar(); });
    connect(todas, &QPushButton::clicked, this, [this] { AlterarTodas(); });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 420);
}

void TPgtoEscrituralBRPendencias::Pesquisar()
{
    // Asked only when there are unapplied changes. Any answer but yes leaves the rows and the
    // typed date as they are.
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fazendo nova pesquisa as alterações feitas por você serão perdidas, é necessário aplicar "
                                              "para confirmá-las. Fazer nova pesquisa ?"),
                            kPerguntaSimNaoComNao)
               != kSim)
        return;
    const QDate ate = QDate::fromString(edtAte->text(), QStringLiteral("dd/MM/yyyy"));
    // Checked before the rows are touched, so a mistyped date keeps the current list on screen.
    if (!ate.isValid()) {
        MensagemErro(QString::fromUtf8("Data inválida"));
        return;
    }
    {
        // The inner block ends the life of ampulheta before the message box below can open.
        TAmpulheta ampulheta;
        // If the read throws, the assignment does not happen: the old rows stay, and so does the
        // mark of unapplied changes.
        Pendencias = LerPendencias(ate);
        Preencher();
    }
    btnAplicar->setEnabled(false);
    if (Pendencias.empty())
        MensagemAdvertencia(QString::fromUtf8("Nenhuma pendência foi encontrada"));
}

std::vector<TPendenciaDePagamento> TPgtoEscrituralBRPendencias::LerPendencias(const QDate &ate)
{
    // Needs a live ModuloDados, which AbrirPgtoEscrituralBRPendencias checks before it creates the
    // window. A derived window can override this to list other rows and keep the rest of the
    // behaviour.
    return PesquisarPendenciasBradesco(ModuloDados->Empresa, ate);
}

void TPgtoEscrituralBRPendencias::Preencher()
{
    grdDocumentos->clear();
    for (int i = 0; i < int(Pendencias.size()); ++i) {
        const TPendenciaDePagamento &d = Pendencias[size_t(i)];
        const TPagamentoEscritural &p = d.Pagamento;
        // Column 0 gets an empty text because the combo placed over it shows the type. The other
        // texts follow the order of the header labels, so a new column has to go into both lists
        // at the same position.
        auto *item = new QTreeWidgetItem(grdDocumentos,
                                         {QString(), DataDaLinha(d.Envio), p.Documento, p.Numero.isNull() ? QString() : QString::number(p.Numero.toLongLong()),
                                          p.Serie, FormatarMoeda(p.Valor), DataDaLinha(p.Data), p.Origem, QString::number(p.IdLcto),
                                          DataDaLinha(p.Emissao), p.Historico, FormatarMoeda(p.Desconto), FormatarMoeda(p.Acrescimo),
                                          p.CodigoDigitado, p.Codigo, p.SacadorAvalista, p.CnpjCpf, p.Nome, p.Endereco, p.Cep,
                                          QString::number(p.CodConta), p.Modo});
        auto *tipo = new QComboBox(grdDocumentos);
        for (const auto &[legenda, valor] : kTipos)
            tipo->addItem(QString::fromUtf8(legenda), QString::fromUtf8(valor));
        // A type that is not in kTipos gives index -1, which leaves the combo with nothing
        // selected.
        tipo->setCurrentIndex(tipo->findData(d.Tipo));
        grdDocumentos->setItemWidget(item, 0, tipo);
        // The lambda keeps the row number, which holds because the grid is not sorted and every
        // search rebuilds it. The activated signal comes only from the user, so setCurrentIndex in
        // DefinirTipoDaLinha does not call back here. It also comes when the same entry is picked
        // again, and that too clears the sending date.
        connect(tipo, &QComboBox::activated, this, [this, i, tipo] { DefinirTipoDaLinha(i, tipo->currentData().toString()); });
    }
}

void TPgtoEscrituralBRPendencias::DefinirTipoDaLinha(int linha, const QString &tipo)
{
    // at throws for a row outside the list, before anything has changed.
    TPendenciaDePagamento &p = Pendencias.at(size_t(linha));
    DefinirTipo(p, tipo);
    if (QTreeWidgetItem *item = grdDocumentos->topLevelItem(linha)) {
        // DefinirTipo has just cleared the sending date, so the "Enviado em" column must go blank
        // with it.
        item->setText(1, QString());
        if (auto *combo = qobject_cast<QComboBox *>(grdDocumentos->itemWidget(item, 0)))
            combo->setCurrentIndex(combo->findData(tipo));
    }
    btnAplicar->setEnabled(true);
}

void TPgtoEscrituralBRPendencias::AlterarTodas()
{
    QTreeWidgetItem *atual = grdDocumentos->currentItem();
    // With no current row, the first one serves as the model.
    const int linha = atual ? grdDocumentos->indexOfTopLevelItem(atual) : 0;
    // Has to precede the at below, since row 0 does not exist in an empty list.
    if (Pendencias.empty())
        return;
    // The loop includes the model row itself, so its sending date is cleared as well.
    const QString tipo = Pendencias.at(size_t(linha)).Tipo;
    for (int i = 0; i < int(Pendencias.size()); ++i)
        DefinirTipoDaLinha(i, tipo);
}

void TPgtoEscrituralBRPendencias::Aplicar()
{
    TAmpulheta ampulheta;
    // If this throws, the lines below are skipped: the rows keep their edits and the button stays
    // enabled, so the operator can try again or search anew.
    AplicarPendencias(ModuloDados->Empresa, Pendencias);
    // What was written is now what the database holds.
    for (TPendenciaDePagamento &p : Pendencias) {
        // AplicarPendencias stores "N" as "0", so the row must hold "0" as well. Conferir compares
        // Pagamento with the database on the next run, and an old value here would look like a
        // change by another user.
        p.Pagamento.Tipo = p.Tipo == u"N" ? QStringLiteral("0") : p.Tipo;
        p.Tipo = p.Pagamento.Tipo;
        p.Pagamento.Envio = p.Envio;
    }
    btnAplicar->setEnabled(false);
}

void TPgtoEscrituralBRPendencias::closeEvent(QCloseEvent *evento)
{
    if (btnAplicar->isEnabled()
        && MensagemPergunta(QString::fromUtf8("Fechando esta janela as alterações feitas por você serão perdidas.\n\nVocê deseja fechar e perder as alterações ?"),
                            kPerguntaSimNaoComNao)
               != kSim) {
        // An ignored event keeps the window open, and so keeps it from being deleted.
        evento->ignore();
        return;
    }
    evento->accept();
}

void AbrirPgtoEscrituralBRPendencias()
{
    // Checked before the window exists, because the search at the end reads through ModuloDados.
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    auto *janela = new TPgtoEscrituralBRPendencias(ui::mainWindow());
    MostrarForm(janela);
    // Runs after the window is shown, so the list is loaded at once with the default date, and a
    // warning about an empty result appears with the window already there.
    janela->Pesquisar();
}
