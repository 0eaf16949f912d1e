/*
 * Prints loading orders of two kinds, which differ in the names, tables and titles of a
 * TipoDaImpressaoDeOrdem, and can number them on the way. With the numbering box ticked,
 * PrepararTelaDeVisualizacao narrows the query, AntesDeImprimir reserves numbers in the database
 * and copies them onto the rows in memory, and AposImprimir lists them if the print did not
 * finish. Reservada carries the numbers between those last two steps. Without the box the orders
 * are printed with the Numdoc they have and nothing is written.
 */
#include "CTE/frete/impressao/ImpressaoOrdemCarregamento.h"

#include "CTE/frete/impressao/LeiauteDasImpressoes_p.h"
#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/Mensagens.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "Repositorio/core/MostrarForm.h"
#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/NamedValues.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MdiHost.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

namespace frete {

// The descriptor is a local static, built on the first call, so the reference stays valid for the
// windows that use it. Its first name becomes the window's object name; the two table names are
// the orders and their items.
const TipoDaImpressaoDeOrdem &ImpressaoDeOrdemIntermunicipal()
{
    static const TipoDaImpressaoDeOrdem t{"ImpressaoOrdemCarregamentoIM", "Impressão de ordem de carregamento intermunicipal",
                                          "OrdCarregamentoCT", "OrdCarregamentoCTit",
                                          "ORDEM DE CARREGAMENTO PARA TRANSPORTE INTERMUNICIPAL SÉRIE U:"};
    return t;
}

const TipoDaImpressaoDeOrdem &ImpressaoDeOrdemMunicipal()
{
    static const TipoDaImpressaoDeOrdem t{"ImpressaoOrdemCarregamento", "Impressão de ordem de carregamento", "OrdCarregamentoNFS",
                                          "OrdCarregamentoNFSit", "ORDEM DE CARREGAMENTO PARA TRANSPORTE INTRAMUNICIPAL SÉRIE U:"};
    return t;
}

// Only looks and reserves nothing: another workstation may take the number before it is used. A
// kind without a row, or with a null or a value below 1, starts at 1.
int ProximoNumeroDasOrdens(db::Connection &empresa, const TipoDaImpressaoDeOrdem &tipo)
{
    const QVariantList linha = db::firstRow(empresa, QStringLiteral("select Proxima from NumeracaoOrdemCarregamento where Tabela = :T"),
                                            {{"T", QString::fromLatin1(tipo.Tabela)}});
    return linha.isEmpty() ? 1 : qMax(1, linha.value(0).toInt());
}

// Gives consecutive numbers to the orders in the sequence of `ordens` and stores the next free
// one, all in one transaction. If an order can no longer be numbered, the exception undoes the
// numbers already given in this call and leaves Proxima as it was.
NumeracaoReservada ReservarNumeracaoDasOrdens(db::Connection &empresa, const TipoDaImpressaoDeOrdem &tipo, const QList<int> &ordens, int primeiro)
{
    NumeracaoReservada r;
    const QString tabela = QString::fromLatin1(tipo.Tabela);
    db::TransactionGuard transacao(empresa);
    // the kind's row is written first: a second workstation waits here until this one ends
    if (empresa.execute(QStringLiteral("update NumeracaoOrdemCarregamento set Proxima = Proxima where Tabela = :T"), db::namedParams({{"T", tabela}}))
        == 0)
        empresa.execute(QStringLiteral("insert into NumeracaoOrdemCarregamento (Tabela, Proxima) values (:T, 1)"), db::namedParams({{"T", tabela}}));
    // The higher of the two wins, so a typed number can skip ahead but never go back. With Proxima
    // 10 and 15 typed, orders 3, 4 and 7 get 15, 16 and 17, and Proxima becomes 18; with 5 typed
    // they get 10, 11 and 12.
    int numero = qMax(ProximoNumeroDasOrdens(empresa, tipo), primeiro);
    for (int ordem : ordens) {
        // The conditions are part of the update itself: an order billed or numbered since it was
        // listed matches no row, and the count shows it.
        const int n = empresa.execute(QStringLiteral("update %1 set Numdoc = :N where Numord = :O and Numint is null and (Numdoc is null or Numdoc = 0)")
                                          .arg(tabela),
                                      db::namedParams({{"N", numero}, {"O", ordem}}));
        if (n != 1)
            throw EErro(QString::fromUtf8("A ordem de carregamento %1 foi numerada ou faturada em outra estação; nada foi impresso").arg(ordem));
        r.Ordens << ordem;
        r.Numeros << numero++;
    }
    // Still inside the transaction, so the numbers given and the next free one are saved together
    // or not at all.
    empresa.execute(QStringLiteral("update NumeracaoOrdemCarregamento set Proxima = :P where Tabela = :T"),
                    db::namedParams({{"P", numero}, {"T", tabela}}));
    transacao.commit();
    r.Proximo = numero;
    return r;
}

// Builds the orders query with the sender's and the recipient's data beside the order's columns.
// The join is wrapped as the derived table t so that a condition or an "order by" appended at the
// end can use plain names, the aliases included; a where clause on the inner select could not see
// the aliases.
QString SqlDaImpressaoDasOrdens(const TipoDaImpressaoDeOrdem &tipo)
{
    // Lists one person's columns, each named with the person's suffix, for example R.NOMECAD as
    // [Nome do remetente]. The layout builds its field names from the same words, so changing one
    // here means changing it there.
    const auto pessoa = [](const char *apelido, const char *cliente, const char *sufixo) {
        QString s = QStringLiteral("%1.SIGLACLI as [Sigla %2], ").arg(QLatin1String(cliente), QString::fromUtf8(sufixo));
        for (const auto &[coluna, nome] : {std::pair{"NOMECAD", "Nome"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"},
                                           {"COMPLEMENTO", "Complemento"}, {"BAIRRO", "Bairro"}, {"TELEFONE", "Telefone"},
                                           {"CIDADE", "Cidade"}, {"ESTADO", "Estado"}, {"CEP", "CEP"}, {"FAX", "Fax"},
                                           {"CGCCPF", "Cgccpf"}, {"INSCEST", "Inscrição"}})
            s += QStringLiteral("%1.%2 as [%3 %4], ").arg(QLatin1String(apelido), QLatin1String(coluna), QString::fromUtf8(nome),
                                                          QString::fromUtf8(sufixo));
        return s;
    };
    QString colunas = pessoa("R", "CR", "do remetente") + pessoa("D", "CD", "do destinatário");
    // Drops the ", " left after the last column, which would break the select.
    colunas.chop(2);
    // an order whose sender or recipient is no client is not printed
    return QStringLiteral("select * from (select O.*, %1 from %2 O inner join TabelasQVR..CADASTRO R on R.NUMCAD = O.Remetente "
                          "inner join CLIENTE CR on CR.CLIENTE = O.Remetente "
                          "inner join TabelasQVR..CADASTRO D on D.NUMCAD = O.[Destinatário] "
                          "inner join CLIENTE CD on CD.CLIENTE = O.[Destinatário]) t")
        .arg(colunas, QString::fromLatin1(tipo.Tabela));
}

}

// Builds the preview: first the queries, then the page in code. The band and field names used for
// the page have to match the names under which the datasets are registered.
TImpressaoOrdemCarregamentoVisualizacao::TImpressaoOrdemCarregamentoVisualizacao(const frete::TipoDaImpressaoDeOrdem &tipo, QWidget *dono)
    : TVisualizacaoDeRelatorio(dono)
{
    using namespace frete::leiaute;
    setObjectName(QString::fromLatin1(tipo.Nome) + QStringLiteral("Visualizacao"));
    // Without a data module the connection is simply not set, and the layout can still be built.
    if (ModuloDados) {
        OrdemCarregamento.setConnection(&ModuloDados->Empresa);
        ModuloDados->LigarDataSet(OrdemCarregamento);
    }
    OrdemCarregamento.setLockType(db::LockType::ReadOnly);
    OrdemCarregamento.setCommandTimeout(90);
    OrdemCarregamento.setSql(frete::SqlDaImpressaoDasOrdens(tipo));
    Consultas << &OrdemCarregamento;
    // An entry already registered under this name is taken out first, so the layout's frpCampos
    // fields read this query.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), OrdemCarregamento);
    // The child follows the order being printed through :Numord. The inner join drops an item
    // whose Numref has no row in REF.
    Itens = &CriarDataSetFilho(&OrdemCarregamento, QStringLiteral("Itens"),
                               QStringLiteral("select I.*, REF.IDENT as ident from %1 I inner join REF on REF.NUMREF = I.Numref "
                                              "where I.Numord = :Numord order by I.Id_item")
                                   .arg(QString::fromLatin1(tipo.Itens)));
    if (ModuloDados)
        ModuloDados->LigarDataSet(*Itens);
    // With no master given, the company's data does not depend on the order being printed.
    CriarDataSetFilho(nullptr, QStringLiteral("Empresa"),
                      QStringLiteral("select RAZAO_SOC, CGC, INSCRICAO, ENDERECO, CIDADE, ESTADO, CEP from PEMPRESA"));

    const double largura = 540;
    report::Page &pagina = PaginaSimples(Relatorio, report::Orientation::Portrait);
    report::Band &ordem = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndOrdem"), QRectF(0, 20, largura, 150));
    ordem.setDataset(QStringLiteral("frpCampos"));
    const auto campo = [](const QString &c) { return QStringLiteral("[frpCampos.\"%1\"]").arg(c); };
    // the number printed is the form's, given by the numbering; the order's own beside it
    Negrito(Texto(ordem, "memTitulo", 0, 0, largura, QString::fromUtf8(tipo.TituloDoLeiaute) + u' ' + campo(QStringLiteral("Numdoc"))));
    Texto(ordem, "memOrdem", 0, 14, 200, QStringLiteral("Ordem: ") + campo(QStringLiteral("Numord")));
    Texto(ordem, "memEmissao", 300, 14, 240,
          QString::fromUtf8("EMISSÃO: %1").arg(campo(QString::fromUtf8("Emissão"))));
    // Two blocks of five lines, 12 apart. The sender's starts at 32 and the recipient's at 32 + 62
    // = 94, so the last line starts at 142, inside the band's height of 150. Another line or a
    // larger step needs a taller band, and the bands below moved.
    double y = 32;
    for (const auto &[prefixo, sufixo] : {std::pair{"Rem", "do remetente"}, std::pair{"Des", "do destinatário"}}) {
        const QString s = QString::fromUtf8(sufixo);
        const auto c = [&](const char *nome) { return campo(QString::fromUtf8(nome) + u' ' + s); };
        // Gives names such as RemNome and DesNome. The result is a temporary QByteArray, so its
        // constData() is valid only within the statement that calls Texto; do not keep the
        // pointer.
        const auto nome = [&](const char *n) { return (QLatin1String(prefixo) + QLatin1String(n)).toLatin1(); };
        Texto(ordem, nome("Nome").constData(), 0, y, largura, c("Nome"));
        Texto(ordem, nome("Endereco").constData(), 0, y + 12, largura, c("Endereço") + QStringLiteral(", ") + c("Número") + QStringLiteral(" / ") + c("Complemento"));
        Texto(ordem, nome("Bairro").constData(), 0, y + 24, largura, c("Bairro") + QStringLiteral("  CEP: ") + c("CEP"));
        Texto(ordem, nome("Cidade").constData(), 0, y + 36, largura, c("Cidade"));
        Texto(ordem, nome("Cgccpf").constData(), 0, y + 48, 270, c("Cgccpf"));
        Texto(ordem, nome("Inscricao").constData(), 270, y + 48, 270, c("Inscrição"));
        y += 62;
    }
    // Repeated for each item of the current order, while the master band above comes once per
    // order.
    report::Band &itens = pagina.addBand(report::BandType::DetailData, QStringLiteral("bndItens"), QRectF(0, 180, largura, 13));
    itens.setDataset(QStringLiteral("frpItens"));
    Texto(itens, "DetData", 0, 0, 80, QStringLiteral("[frpItens.\"Data\"]"));
    Texto(itens, "DetIdent", 90, 0, 340, QStringLiteral("[frpItens.\"ident\"]"));
    Texto(itens, "DetValor", 440, 0, 100, Moeda(QStringLiteral("[frpItens.\"Valor\"]")), true);
    report::Band &fim = pagina.addBand(report::BandType::DetailFooter, QStringLiteral("bndFimDaOrdem"), QRectF(0, 200, largura, 30));
    fim.setDataBand(QStringLiteral("bndItens"));
    // Without this an order that has no items would lose its observations and its total, which are
    // in this footer.
    fim.setPrintIfEmpty(true);
    Texto(fim, "memObservacoes", 0, 2, 430, campo(QString::fromUtf8("Observações")));
    Negrito(Texto(fim, "memValor", 440, 2, 100, Moeda(campo(QStringLiteral("Valor"))), true));
    // Both take the whole page, so they come after the last text has been placed on it.
    EmCourier(pagina);
    DatasSemHora(pagina);
}

// Builds the options window. The numbering controls and their entry in Memoria must exist before
// the restore at the end, which writes into them.
TImpressaoOrdemCarregamento::TImpressaoOrdemCarregamento(const frete::TipoDaImpressaoDeOrdem &tipo, QWidget *dono,
                                                         std::unique_ptr<TSolicitante> solicitante)
    : TRelatorioFrp(dono, false, std::move(solicitante)), Tipo(tipo)
{
    setObjectName(QString::fromLatin1(tipo.Nome));
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    if (ModuloDados)
        Campos.setConnection(&ModuloDados->Empresa);
    // The filter on -1 keeps rows out: Campos is opened for its columns.
    Campos.setSql(QString::fromUtf8("select [Emissão], Remetente, [Destinatário], Numdoc, Numord from %1 where Numord = -1")
                      .arg(QString::fromLatin1(tipo.Tabela)));
    Campos.open();
    gbxRegistro = new QGroupBox(QString::fromUtf8("Número da primeira ordem:"), pgnOpcoes);
    gbxRegistro->setObjectName(QStringLiteral("gbxRegistro"));
    auto *caixa = new QGridLayout(gbxRegistro);
    edtPrimeiraOrdem = new QSpinBox(gbxRegistro);
    edtPrimeiraOrdem->setObjectName(QStringLiteral("edtPrimeiraOrdem"));
    // The minimum of 1 agrees with ProximoNumeroDasOrdens, which never answers less. A spin box
    // clamps what it is given, so a number above the upper limit would be shown as the limit.
    edtPrimeiraOrdem->setRange(1, 99999999);
    edtPrimeiraOrdem->setValue(1);
    caixa->addWidget(edtPrimeiraOrdem, 0, 0);
    cbxRegistro = new QCheckBox(QString::fromUtf8("Numerar ordens ( não imprime ordens vinculadas )"), pgnOpcoes);
    cbxRegistro->setObjectName(QStringLiteral("cbxRegistro"));
    // The controls are placed only if the options page uses a grid, in rows 4 and 5.
    if (auto *grade = qobject_cast<QGridLayout *>(pgnOpcoes->layout())) {
        grade->addWidget(gbxRegistro, 4, 0);
        grade->addWidget(cbxRegistro, 5, 0);
    }
    pgcInfo->setTabVisible(pgcInfo->indexOf(pgnElementos), false);
    if (pnlCampos)
        pnlCampos->hide();
    // The two functions below keep the spin box's pointer. Stored text that is no number converts
    // to 0 and is raised to 1.
    QSpinBox *primeira = edtPrimeiraOrdem;
    Memoria.addText(QStringLiteral("edtPrimeiraOrdem.Value"), [primeira] { return QString::number(primeira->value()); },
                    [primeira](const QString &v) { primeira->setValue(qMax(1, v.toInt())); });
    connect(cbxRegistro, &QCheckBox::toggled, this, [this] { AtualizarControles(); });
    // The order counts: the stored values are restored after the set-up, and the controls are
    // refreshed last so that they follow the restored state.
    Inicializar();
    RestaurarMemorias();
    AtualizarControles();
}

// Takes the higher of the remembered number and the database's next one: with 40 remembered and 52
// next it shows 52, with 60 remembered it keeps 60. This is a proposal; ReservarNumeracaoDasOrdens
// compares again when printing.
void TImpressaoOrdemCarregamento::RestaurarMemorias()
{
    TJanela::RestaurarMemorias();
    // the registry keeps what was typed; the database knows what is taken
    if (ModuloDados && edtPrimeiraOrdem)
        edtPrimeiraOrdem->setValue(qMax(edtPrimeiraOrdem->value(), frete::ProximoNumeroDasOrdens(ModuloDados->Empresa, Tipo)));
}

void TImpressaoOrdemCarregamento::AtualizarControles()
{
    // The base goes first, so the restrictions below have the last word on the same controls.
    TRelatorioFrp::AtualizarControles();
    if (!cbxRegistro)
        return;
    const bool numerar = cbxRegistro->isChecked();
    gbxRegistro->setEnabled(numerar);
    // While numbering is on, the preview button is disabled and export is unticked, because a
    // numbered run writes to the orders in the database.
    if (numerar) {
        if (btnVisualizar)
            btnVisualizar->setEnabled(false);
        cbxExportar->setChecked(false);
    }
}

TVisualizacaoDeRelatorio *TImpressaoOrdemCarregamento::CriarTelaDeVisualizacao()
{
    // A new preview starts with no reserved numbers, so AposImprimir cannot report those of an
    // earlier one.
    Reservada = {};
    return new TImpressaoOrdemCarregamentoVisualizacao(Tipo, ui::mainWindow());
}

void TImpressaoOrdemCarregamento::PrepararTelaDeVisualizacao()
{
    // The cast relies on CriarTelaDeVisualizacao, which creates no other type; both have to change
    // together.
    auto *tela = static_cast<TImpressaoOrdemCarregamentoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !cbxRegistro->isChecked())
        return;
    // the numbers are set on the rows read, in memory; the database has them already
    tela->OrdemCarregamento.setLockType(db::LockType::BatchOptimistic);
    // The query is built from the start and not added to the current text, so preparing twice does
    // not repeat the condition.
    tela->OrdemCarregamento.setSql(frete::SqlDaImpressaoDasOrdens(Tipo) + u'\n' + QLatin1String(frete::CondicaoDaNumeracao));
}

// When the user marked no order, the rows are sorted by Numord. That also settles the numbering,
// since numbers are given in row order: the lowest Numord gets the first number.
void TImpressaoOrdemCarregamento::AplicarOrdem()
{
    TRelatorioFrp::AplicarOrdem();
    if (!OrdemMarcada().isEmpty())
        return;
    db::Dataset &q = ObterQueryPrincipal();
    // Closed before its SQL text is replaced; this method does not open it again.
    q.close();
    q.setSql(q.sqlText() + QStringLiteral("\norder by Numord"));
}

// Runs in two passes over the rows, one to collect the orders and one to write the numbers. The
// reservation between them is committed before anything is printed. If it throws, Reservada is
// still empty and the rows are untouched.
void TImpressaoOrdemCarregamento::AntesDeImprimir()
{
    Reservada = {};
    auto *tela = static_cast<TImpressaoOrdemCarregamentoVisualizacao *>(ObterTelaDeVisualizacao());
    if (!tela || !cbxRegistro->isChecked() || !tela->OrdemCarregamento.isActive())
        return;
    db::Dataset &d = tela->OrdemCarregamento;
    QList<int> ordens;
    for (d.first(); !d.eof(); d.next())
        ordens << d.fieldByName(QStringLiteral("Numord")).asInteger();
    // With no orders to print, the numbering table is not touched.
    if (ordens.isEmpty())
        return;
    Reservada = frete::ReservarNumeracaoDasOrdens(ModuloDados->Empresa, Tipo, ordens, edtPrimeiraOrdem->value());
    // Moves the field on to the next free number, ready for another run.
    edtPrimeiraOrdem->setValue(Reservada.Proximo);
    qsizetype i = 0;
    // Same rows in the same sequence as the first pass, so row i gets Numeros[i]: orders 3 and 4,
    // reserved as 15 and 16, print with those. Numdoc must not change the row order in between.
    for (d.first(); !d.eof(); d.next(), ++i) {
        d.edit();
        d.fieldByName(QStringLiteral("Numdoc")).setValue(Reservada.Numeros.value(i));
        d.post();
    }
    // Back to the first row, as the loop left the dataset at its end.
    d.first();
}

void TImpressaoOrdemCarregamento::AposImprimir(bool ok)
{
    // Copied and cleared first, so a second call has nothing left to report.
    const frete::NumeracaoReservada r = Reservada;
    Reservada = {};
    if (ok || r.Ordens.isEmpty())
        return;
    QStringList pares;
    // Pairs order with number by index, giving for example "3: 15, 4: 16". The reservation was
    // already committed and is not undone here, so the message is how the user learns which orders
    // hold numbers.
    for (qsizetype i = 0; i < r.Ordens.size(); ++i)
        pares << QStringLiteral("%1: %2").arg(r.Ordens[i]).arg(r.Numeros[i]);
    MensagemAdvertencia(QString::fromUtf8("A impressão não foi concluída. Os números ficaram registrados nas ordens (ordem: número):\n%1")
              .arg(pares.join(QStringLiteral(", "))));
}

namespace frete {

// Opens the window and reports its errors here, so callers need not handle them. EAbort is caught
// ahead of the general case and ends the opening without a message.
void AbrirImpressaoOrdemCarregamento(const TipoDaImpressaoDeOrdem &tipo, std::unique_ptr<TSolicitante> solicitante)
{
    try {
        MostrarForm(new TImpressaoOrdemCarregamento(tipo, ui::mainWindow(), std::move(solicitante)));
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        MostrarExcecaoPadrao(e);
    }
}

}
