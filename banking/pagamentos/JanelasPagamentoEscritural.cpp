/*
 * Covers supplier payments for a chosen account: asking for account and date and generating the
 * files, reading the returns in a progress window, and listing the pending payments. Sending has
 * no window of its own; its notices and summary come as messages. The pending list reuses
 * TPgtoEscrituralBRPendencias and changes its columns, its row texts and the account it searches.
 * The send dialog and the pending list load their last entries from settings storage when built
 * and write them back when destroyed. The Abrir functions are the way in and refuse to start
 * without ModuloDados.
 */
#include "banking/pagamentos/JanelasPagamentoEscritural.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/DBEdicaoPesquisa.h"
#include "Repositorio/forms/controles/Edicao.h"
#include "Repositorio/reports/ListagemGenerica.h"
#include "banking/pagamentos/JanelasDePagamento_p.h"
#include "banking/pagamentos/LeiauteBradesco.h"
#include "banking/pagamentos/PagamentoEscrituralModelo.h"
#include "banking/pagamentos/RetornoPagamentoModelo.h"
#include "mainwindow/servicos/MDConsultas.h"
#include "platform/db/Connection.h"
#include "platform/db/Dataset.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TPgtoEscrituralDadosEnvio::TPgtoEscrituralDadosEnvio(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralDadosEnvio"));
    setWindowTitle(QStringLiteral("Pagamento escritural"));
    auto *coluna = new QVBoxLayout(this);
    auto *rotuloConta = new QLabel(QStringLiteral("Conta"), this);
    coluna->addWidget(rotuloConta);
    edtConta = new TEdicao(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(80);
    cbxConta = new TDBEdicaoPesquisa(this);
    cbxConta->setObjectName(QStringLiteral("cbxConta"));
    cbxConta->LookupField = QStringLiteral("CODCONTA");
    cbxConta->Selected = {QStringLiteral("NOMEBANCO\t35\tNome"), QString::fromUtf8("CODCONTA\t8\tCódigo"),
                          QStringLiteral("DIASLIB\t6\tDias"), QStringLiteral("NUMBANCO\t6\tBanco")};
    cbxConta->CanBeBlank = true;
    // The link is made in both directions, so the typed code and the picked account can follow
    // each other.
    cbxConta->DefinirLinkEdit(edtConta);
    edtConta->DefinirLinkCombo(cbxConta);
    // The casts give both controls their common base type, without which the braced list would
    // have no single element type.
    for (TControleComPesquisa *c : {static_cast<TControleComPesquisa *>(edtConta), static_cast<TControleComPesquisa *>(cbxConta)}) {
        c->MenuLookup = QStringLiteral("TabelaContaCorrenteConsulta");
        c->MenuInsert = QStringLiteral("TabelaContaCorrenteEdicao");
    }
    rotuloConta->setBuddy(edtConta);
    auto *linhaConta = new QHBoxLayout;
    linhaConta->addWidget(edtConta);
    linhaConta->addWidget(cbxConta, 1);
    coluna->addLayout(linhaConta);
    auto *rotuloData = new QLabel(QStringLiteral("Data de envio"), this);
    coluna->addWidget(rotuloData);
    edtData = CampoDaDataDePagamento(this);
    rotuloData->setBuddy(edtData);
    coluna->addWidget(edtData);
    BotoesDoEnvioDePagamento(this, coluna, [this] { return Conferir(); });

    // Comes once the lookup field, the columns, the menus and the links are set, and before the
    // table and the remembered account are supplied.
    edtConta->Loaded();
    cbxConta->Loaded();
    if (MDConsultas && ModuloDados && ModuloDados->Empresa.isConnected()) {
        // read again: an account made since the lookups opened is offered, and its code kept
        db::Dataset &contas = MDConsultas->qryBanco;
        // This is the query held by MDConsultas, not a private copy, so whatever else reads it
        // goes through the reopening too.
        contas.close();
        contas.open();
        cbxConta->DefinirLookupTable(&contas);
    }
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    // Restored after the lookup table is attached, so the linked combo already has rows in which
    // to find the code.
    edtConta->setText(memoria.readString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtConta")));
    const QDate lembrada = QDate::fromString(memoria.readString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtData")), Qt::ISODate);
    // An invalid stored date falls back to the server's date, or to the local clock when there is
    // no ModuloDados.
    edtData->setDate(lembrada.isValid() ? lembrada : ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());

}

// Account and date are saved on Cancelar as well as on OK. The account is kept as typed, not as
// the number Conta() reads from it, and flush() is called before the storage object goes away.
TPgtoEscrituralDadosEnvio::~TPgtoEscrituralDadosEnvio()
{
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    memoria.writeString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtConta"), edtConta->text());
    memoria.writeString(QStringLiteral("PgtoEscrituralDadosEnvio\\edtData"), Data().toString(Qt::ISODate));
    memoria.flush();
}

// Reads the account without surrounding spaces: " 12 " gives 12, while empty text, "12a" or a
// number too large for an int gives 0.
int TPgtoEscrituralDadosEnvio::Conta() const
{
    bool ok = false;
    const int n = edtConta->text().trimmed().toInt(&ok);
    return ok ? n : 0;
}

QDate TPgtoEscrituralDadosEnvio::Data() const { return edtData->date(); }

// Called by the Enviar button; false leaves the dialog open. An account of spaces only counts as
// missing because the text is trimmed first.
bool TPgtoEscrituralDadosEnvio::Conferir()
{
    if (edtConta->text().trimmed().isEmpty() || !Data().isValid()) {
        MensagemErro(QStringLiteral("Todos os dados devem ser informados"));
        return false;
    }
    return true;
}

TPgtoEscrituralReceber::TPgtoEscrituralReceber(QWidget *dono) : TEvolucao(dono)
{
    setObjectName(QStringLiteral("PgtoEscrituralReceber"));
    setWindowTitle(QString::fromUtf8("Recebendo confirmação de cobrança bancária"));
    setSizeGripEnabled(true);
    // The 27 titles are matched by position with the cells in MostrarResultado. "Conta" is filled
    // from ContaBancaria, while the field named Conta goes under the last title, "Código da
    // conta".
    CorpoDaJanelaDePagamento(this, QStringLiteral("Recebimentos:"), "red", lblImprimir, lstPgtos,
                             {QStringLiteral("Erro"), QStringLiteral("Arquivo"), QStringLiteral("Envio"), QString::fromUtf8("Confirmação"),
                              QStringLiteral("Origem"), QStringLiteral("Id"), QString::fromUtf8("Emissão"), QString::fromUtf8("Número"),
                              QString::fromUtf8("Série"), QString::fromUtf8("Histórico"), QStringLiteral("Data"), QStringLiteral("Desconto"),
                              QString::fromUtf8("Acréscimo"), QStringLiteral("Valor"), QStringLiteral("Dg"), QString::fromUtf8("Código"),
                              QStringLiteral("Sacador avalista"), QStringLiteral("CNPJ ou CPF"), QStringLiteral("Nome"), QString::fromUtf8("Endereço"),
                              QStringLiteral("CEP"), QStringLiteral("Banco"), QString::fromUtf8("Agência"), QStringLiteral("Conta"),
                              QStringLiteral("Tipo da conta"), QStringLiteral("Tipo"), QString::fromUtf8("Código da conta")},
                             [this](QWidget *w, int esticar) { AdicionarAoCorpo(w, esticar); },
                             [] { return QString::fromUtf8("Retorno de cobrança bancária"); });
    resize(720, 420);
}

void TPgtoEscrituralReceber::Receber()
{
    Iniciar();
    DefinirFase(QStringLiteral("Aguarde..."));
    try {
        TOpcoesDoRetornoDePagamento opcoes;
        opcoes.Hoje = [] { return ModuloDados->ObterDataServidor(); };
        opcoes.Cancelado = [this] { return Cancelado(); };
        opcoes.Fase = [this](const QString &f) { DefinirFase(f); };
        // The routine reports a number of records, which sets the bar's scale, and then reports
        // steps that Avancar adds up.
        opcoes.Registros = [this](int n) { DimensionarBarra(n); };
        // QProgressBar ignores a value beyond its maximum, so the sum is capped: at 8 of 10, a
        // step of 5 goes to 10, where an uncapped 13 would leave the bar at 8.
        opcoes.Avancar = [this](int n) { pgbEvolucao->setValue(qMin(pgbEvolucao->maximum(), pgbEvolucao->value() + n)); };
        const TRetornoDePagamentos r = ReceberRetornosDePagamento(ModuloDados->Empresa, opcoes);
        // Fills the bar even if the steps added up to less than the scale; a cancelled run leaves
        // it where it stopped.
        if (!r.Cancelado)
            pgbEvolucao->setValue(pgbEvolucao->maximum());
        MostrarResultado(r);
        Terminar(true);
    } catch (...) {
        // Closes the run as failed before the exception goes on to whoever opened the window.
        Terminar(false);
        throw;
    }
}

void TPgtoEscrituralReceber::DimensionarBarra(int registros)
{
    // The maximum is at least 1, because a range of 0 to 0 turns a QProgressBar into a busy
    // indicator that shows no progress.
    pgbEvolucao->setRange(0, qMax(1, registros));
    pgbEvolucao->setValue(0);
}

// Adds one row per line of the result, then shows the link and the closing text. An
// eight-character Cep such as 12345678 appears as 12345-678; any other length is shown as it came.
void TPgtoEscrituralReceber::MostrarResultado(const TRetornoDePagamentos &r)
{
    setWindowTitle(r.Cancelado ? QStringLiteral("Recebimento cancelado") : QString::fromUtf8("Recebimento concluído"));
    for (const TLinhaDoRetornoDePagamento &l : r.Linhas) {
        // For a line whose payment was not found, the origin, id, number, amounts and account code
        // stay blank, so zeros do not pass for data. The other cells show whatever the line
        // carries.
        const bool achado = l.Encontrado;
        const auto moeda = [achado](double v) { return achado ? FormatarMoeda(v) : QString(); };
        // the postal code with its mask
        const QString cep = l.Cep.size() == 8 ? l.Cep.left(5) + u'-' + l.Cep.mid(5) : l.Cep;
        new QTreeWidgetItem(lstPgtos, {l.Erro, l.Arquivo, TextoDaDataDePagamento(l.Envio), TextoDaDataDePagamento(l.Confirmacao),
                                       achado ? l.Origem : QString(), achado ? QString::number(l.IdLcto) : QString(),
                                       TextoDaDataDePagamento(l.Emissao), achado && !l.Numero.isNull() ? l.Numero.toString() : QString(),
                                       l.Serie, l.Historico, TextoDaDataDePagamento(l.Data), moeda(l.Desconto), moeda(l.Acrescimo),
                                       moeda(l.Valor), l.CodigoDigitado, l.Codigo, l.SacadorAvalista, l.CnpjCpf, l.Nome, l.Endereco, cep,
                                       l.Banco, l.Agencia, l.ContaBancaria, l.TipoDaConta, l.Tipo,
                                       achado ? QString::number(l.Conta) : QString()});
    }
    // Any row is enough to offer printing, even after a cancelled run.
    lblImprimir->setVisible(!r.Linhas.empty());
    DefinirFase(TextoFinalDoRetornoDePagamento(r));
}

TPgtoEscrituralPendencias::TPgtoEscrituralPendencias(QWidget *dono) : TPgtoEscrituralBRPendencias(dono, QStringLiteral("PgtoEscrituralPendencias"))
{
    // Relies on the base constructor having set a layout with at least one item. If that first
    // item is not a box layout, topo is null and the account field is not placed in it.
    auto *topo = qobject_cast<QBoxLayout *>(layout()->itemAt(0)->layout());
    auto *rotulo = new QLabel(QStringLiteral("Conta:"), this);
    edtConta = new QLineEdit(this);
    edtConta->setObjectName(QStringLiteral("edtConta"));
    edtConta->setMaximumWidth(80);
    rotulo->setBuddy(edtConta);
    if (topo) {
        // Positions 0 and 1 put the label and its field ahead of the controls the base class
        // placed there.
        topo->insertWidget(0, rotulo);
        topo->insertWidget(1, edtConta);
    }
    // one account's rows are changed one by one
    lblAlterarTodas->hide();
    // The 18 titles, CamposDasColunas and TextosDaLinha describe the same columns in the same
    // order, so a column must be added, moved or removed in all three. "Valor" is the document's
    // amount, and "Valor pago" is the field called Valor.
    grdDocumentos->setHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Enviado em"), QString::fromUtf8("Nº interno"), QStringLiteral("Documento"),
                                    QString::fromUtf8("Número"), QString::fromUtf8("Série"), QStringLiteral("Valor"), QStringLiteral("Descontos"),
                                    QString::fromUtf8("Acréscimos"), QStringLiteral("Valor pago"), QString::fromUtf8("Emissão"),
                                    QStringLiteral("Vencimento"), QStringLiteral("Pagamento"), QStringLiteral("Favorecido"), QStringLiteral("CNPJ/CPF"),
                                    QString::fromUtf8("Histórico"), QStringLiteral("Origem"), QString::fromUtf8("Data do lançamento bancário")});
    // Follows the new labels, so that it works on this window's titles and not on those of the
    // base class.
    PintarTitulos();
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    edtConta->setText(memoria.readString(QStringLiteral("PgtoEscrituralPendencias\\edtConta")));
}

// Keeps the account as typed. The field is still alive here, because child widgets are deleted
// later by the base destructor.
TPgtoEscrituralPendencias::~TPgtoEscrituralPendencias()
{
    settings::RegistryStorage memoria(QString::fromLatin1(kMemoriaDoEnvio));
    memoria.writeString(QStringLiteral("PgtoEscrituralPendencias\\edtConta"), edtConta->text());
    memoria.flush();
}

// Field names by column position, where the titles on screen may differ: "Favorecido" is the field
// "Nome", and "Enviado em" is "DataEnvioPgtoEsc".
QStringList TPgtoEscrituralPendencias::CamposDasColunas() const
{
    return {QStringLiteral("Tipo"), QStringLiteral("DataEnvioPgtoEsc"), QStringLiteral("IdLcto"), QStringLiteral("Documento"),
            QString::fromUtf8("Número"), QString::fromUtf8("Série"), QStringLiteral("Valor do documento"), QStringLiteral("Desconto"),
            QString::fromUtf8("Acréscimo"), QStringLiteral("Valor"), QString::fromUtf8("Emissão"), QStringLiteral("Data do vencimento"),
            QStringLiteral("Data do pagamento"), QStringLiteral("Nome"), QStringLiteral("CNPJ ou CPF"), QString::fromUtf8("Histórico"),
            QStringLiteral("Origem"), QStringLiteral("Data")};
}

QStringList TPgtoEscrituralPendencias::TextosDaLinha(const TPendenciaDePagamento &d) const
{
    const TPagamentoEscritural &p = d.Pagamento;
    // Only the first cell comes from the base class; value(0) yields empty text should that list
    // be empty. A null Numero is shown blank, not as 0.
    return {TPgtoEscrituralBRPendencias::TextosDaLinha(d).value(0), TextoDaDataDePagamento(d.Envio), QString::number(p.IdLcto), p.Documento,
            p.Numero.isNull() ? QString() : QString::number(p.Numero.toLongLong()), p.Serie, FormatarMoeda(d.ValorDoDocumento),
            FormatarMoeda(p.Desconto), FormatarMoeda(p.Acrescimo), FormatarMoeda(p.Valor), TextoDaDataDePagamento(p.Emissao),
            TextoDaDataDePagamento(d.Vencimento), TextoDaDataDePagamento(d.Pago), p.Nome, p.CnpjCpf, p.Historico, p.Origem,
            TextoDaDataDePagamento(p.Data)};
}

// Gives -1 when there is no usable account: blank text, "abc", "0" and "-5" all yield -1, while "
// 12 " yields 12.
int TPgtoEscrituralPendencias::ContaDaPesquisa() const
{
    bool ok = false;
    const int conta = edtConta->text().trimmed().toInt(&ok);
    return ok && conta > 0 ? conta : -1;
}

void AbrirPgtoEscrituralEnviar()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    int conta = 0;
    QDate data;
    {
        // The dialog lives only in this block, so its entries are saved before generation starts,
        // and account and date are copied out while it still exists.
        TPgtoEscrituralDadosEnvio dialogo(ui::mainWindow());
        if (ui::runModal(&dialogo) != QDialog::Accepted)
            return;
        conta = dialogo.Conta();
        data = dialogo.Data();
    }
    // Runs without a progress window; an exception leaves through the caller and no summary is
    // shown. Otherwise the notices come one at a time, then the summary.
    const TArquivosDePagamento r = GerarArquivosPgtoEscritural(ModuloDados->Empresa, conta, data);
    for (const QString &aviso : r.Avisos)
        MensagemInformacao(aviso);
    MensagemInformacao(MensagemDaGeracaoDePagamento(r));
}

void AbrirPgtoEscrituralReceber()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // Owned by the main window, its parent, so it is not deleted here even when Receber throws.
    auto *janela = new TPgtoEscrituralReceber(ui::mainWindow());
    janela->Receber();
}

void AbrirPgtoEscrituralPendencias()
{
    if (!ModuloDados)
        throw EErro(QStringLiteral("Não há conexão com o banco de dados"));
    // No run is started here, unlike for the returns: the window is simply handed to MostrarForm.
    MostrarForm(new TPgtoEscrituralPendencias(ui::mainWindow()));
}
