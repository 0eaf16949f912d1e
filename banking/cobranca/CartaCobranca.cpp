/*
 * Prints collection letters for receivables overdue up to a chosen day. TCartaCobranca asks for
 * the day and creates the preview, a TCartaCobrancaVisualizacao, whose Documentos query lists the
 * items and whose Clientes query follows the current item's customer. PassarParametros carries the
 * day into the query as DataBase, which must be set before the items are read. The select of
 * SqlDaCartaCobranca serves twice: with rows for the letter, and without any for the filter's
 * field list. The chosen day is remembered in the settings from one window to the next.
 */
#include "banking/cobranca/CartaCobranca.h"

#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarForm.h"
#include "Repositorio/forms/controles/CampoDeData.h"
#include "platform/report/Band.h"
#include "platform/report/Objects.h"
#include "platform/report/Page.h"
#include "platform/report/Report.h"
#include "mainwindow/servicos/ModelosDosRelatorios_p.h"
#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/settings/Storage.h"
#include "platform/ui/MdiHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>

namespace {

// Shared by both queries, so a model can print the customer from either dataset. It needs tables
// or aliases called CADASTRO and CLIENTE in the from clause, and it ends without a comma because
// the from follows directly.
const char *const kColunasDoClienteDaCarta =
    " CADASTRO.NOMECAD as \"Nome do Cliente\", CADASTRO.IDENT as \"Identificação do Cliente\", CADASTRO.CGCCPF as \"CNPJ ou CPF\","
    " CADASTRO.INSCEST as \"Inscrição do Cliente\", CADASTRO.TELEFONE as Telefone, CADASTRO.FAX as Fax, CADASTRO.ENDERECO as \"Endereço\","
    " CADASTRO.NUMERO as \"Número do Logradouro\", CADASTRO.COMPLEMENTO as Complemento, CADASTRO.BAIRRO as Bairro, CADASTRO.CIDADE as Cidade,"
    " CADASTRO.ESTADO as Estado, CADASTRO.CEP as CEP, CADASTRO.EMAIL as \"e-mail\", CLIENTE.SIGLACLI, CLIENTE.ENDCOB, CLIENTE.BAIRROCOB,"
    " CLIENTE.CIDADECOB, CLIENTE.ESTADOCOB, CLIENTE.CEPCOB, CLIENTE.FONECOB, CLIENTE.ENDENT, CLIENTE.BAIRROENT, CLIENTE.CIDADEENT,"
    " CLIENTE.ESTADOENT, CLIENTE.CEPENT, CLIENTE.FONEENT, CLIENTE.CONTATOCOB";

// LetraDaCarta("VALOR") gives [frpCampos."VALOR"]. The dataset name has to be the one registered
// with the report in the preview's constructor.
QString LetraDaCarta(const QString &campo) { return QStringLiteral("[frpCampos.\"%1\"]").arg(campo); }

}

// Ends inside its where clause so that each caller can add to it: the letter its filter marker and
// order, the filter window a condition that is never true. The join with DOCREC is an inner one,
// so a row without its document is left out, while a missing customer, ISS payable or charge only
// leaves nulls. The text still holds the TabelasQVR prefix, which callers pass through
// SubstituirTabelasQVR.
QString SqlDaCartaCobranca()
{
    return QString::fromUtf8(
               "select DOCFINO.Chave, DOCFINO.CODDOC, DOCFINO.NUMDOC, DOCFINO.SERDOC, DOCFINO.Numcad as Cliente, DOCFINO.Operacao as OPERACAO,"
               " DOCFINO.DATAEMI, DOCFINO.Valor as VALOR, DOCFINO.DATAVENC as Vencimento, DOCFINO.sitpgto as SITPGTO, DOCFINO.datapgto as DATAPGTO,"
               " DOCFINO.Desconto as Descontos, DOCFINO.Acrescimo as \"Acréscimos\", DOCFINO.Outros, DOCFINO.Valorpago as \"Valor Pago\","
               " DOCFINO.Filial as FILIAL, DOCFINO.CODCONTA, DOCFINO.HISTORICO, DOCFINO.DATAINC, cast(null as datetime) as DATAALT, DOCFINO.LOCAL,"
               " DOCREC.TOTITENS as \"Valor Bruto\", DOCFINO.VALORLCTO as \"Valor Líquido\", DOCREC.VALOR as Entrada, DOCREC.IRRF,"
               " DOCREC.RegistroDeEntrada, ISSPAG.VALOR as ISS, ISSPAG.DATAVENC as \"ISS Vencimento\", \"Cobrança\".\"id_cobrança\","
               " \"Cobrança\".\"Código\" as \"Código da cobrança\", \"Cobrança\".\"Descrição\" as \"Descrição da cobrança\","
               " \"Cobrança\".Data as \"Data da cobrança\", \"Cobrança\".Turma,")
           + QString::fromUtf8(kColunasDoClienteDaCarta)
           + QString::fromUtf8(
               " from DOCFINO join DOCREC on DOCREC.NUMINT = DOCFINO.NUMINT"
               " left outer join TabelasQVR..CADASTRO CADASTRO on CADASTRO.NUMCAD = DOCFINO.Numcad"
               " left outer join CLIENTE on CLIENTE.CLIENTE = DOCFINO.Numcad"
               " left outer join DOCPAG ISSPAG on ISSPAG.DespesaRec = DOCREC.NUMINT and ISSPAG.Tipo = 'ISS'"
               // the item's own charge: an instalment's is its document's
               " left outer join \"Cobrança\" on \"Cobrança\".\"id_cobrança\" = DOCREC.\"Cobrança\""
               " where DOCFINO.fluxo = '+' and DOCFINO.sitpgto = 'P' and DOCFINO.DATAVENC < :DataBase");
}

// Prepares both queries, registers them with the report and draws a plain layout. Without
// ModuloDados the window is still built, but its datasets get no connection and the TabelasQVR
// prefix stays in their SQL.
TCartaCobrancaVisualizacao::TCartaCobrancaVisualizacao(QWidget *dono) : TVisualizacaoDeRelatorio(dono)
{
    setObjectName(QStringLiteral("CartaCobrancaVisualizacao"));
    setWindowTitle(QString::fromUtf8("Emissão de carta de cobrança"));
    for (db::Dataset *d : {&Documentos, &Clientes}) {
        if (ModuloDados) {
            ModuloDados->LigarDataSet(*d);
            d->setConnection(&ModuloDados->Empresa);
        }
        d->setLockType(db::LockType::ReadOnly);
    }
    // The marker stands between the last condition and the order by, the one place where further
    // conditions are valid SQL. Ordering by customer first keeps each customer's items together.
    QStringList sql{SqlDaCartaCobranca(), QStringLiteral("/*where*/"), QStringLiteral(" order by Cliente, Vencimento, Chave")};
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(sql);
    Documentos.setSql(sql);
    Documentos.addField(QStringLiteral("Vencimento"), db::FieldType::DateTime).setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    Documentos.addField(QStringLiteral("VALOR"), db::FieldType::Float);
    // :Cliente has the name of the column that SqlDaCartaCobranca makes from DOCFINO.Numcad. The
    // link through dtsDocumentos rests on that name, so the two must be renamed together.
    QStringList clientes{QString::fromUtf8("select distinct CADASTRO.NUMCAD,") + QString::fromUtf8(kColunasDoClienteDaCarta)
                         + QStringLiteral(" from TabelasQVR..CADASTRO CADASTRO left outer join CLIENTE on CLIENTE.CLIENTE = CADASTRO.NUMCAD"
                                          " where CADASTRO.NUMCAD = :Cliente")};
    if (ModuloDados)
        ModuloDados->SubstituirTabelasQVR(clientes);
    Clientes.setSql(clientes);
    Clientes.setMasterSource(&dtsDocumentos);
    // Clears the name first, so that "frpCampos" refers to Documentos and to nothing registered
    // before.
    Relatorio.removeDataset(QStringLiteral("frpCampos"));
    Relatorio.addDataset(QStringLiteral("frpCampos"), Documentos);
    Relatorio.addDataset(QStringLiteral("frpClientes"), Clientes);
    Consultas << &Documentos << &Clientes;

    // Without a model of the company's: one line per overdue item.
    report::Page &pagina = modelos::PaginaComTitulo(Relatorio, report::paper::A4, report::Orientation::Portrait,
                                                    QString::fromUtf8("Carta de cobrança"), 760);
    report::Band &linha = pagina.addBand(report::BandType::MasterData, QStringLiteral("bndDocumento"), QRectF(0, 80, 760, 14));
    linha.setDataset(QStringLiteral("frpCampos"));
    struct Coluna {
        const char *nome;
        double x, largura;
        QString texto;
    };
    // Each x is the previous x plus its width: 0 + 260 = 260, + 60 = 320, + 80 = 400, + 80 = 480.
    // The last column ends at 580, within the page's 760.
    const Coluna colunas[] = {
        {"Cliente", 0, 260, LetraDaCarta(QStringLiteral("Nome do Cliente"))},
        {"Documento", 260, 60, LetraDaCarta(QStringLiteral("CODDOC"))},
        {"Numero", 320, 80, LetraDaCarta(QStringLiteral("NUMDOC"))},
        {"Vencimento", 400, 80, LetraDaCarta(QStringLiteral("Vencimento"))},
        {"Valor", 480, 100, QStringLiteral("[FORMATFLOAT('#,##0.00', [frpCampos.\"VALOR\"])]")},
    };
    for (const Coluna &c : colunas)
        linha.addMemo(QStringLiteral("Det") + QString::fromLatin1(c.nome), QRectF(c.x, 0, c.largura, 12), c.texto).setFont(QFont(QStringLiteral("Arial"), 8));
}

// The date control is created first, because the end of the constructor fills it and the
// destructor reads it.
TCartaCobranca::TCartaCobranca(QWidget *dono, std::unique_ptr<TSolicitante> solicitante) : TRelatorioFrp(dono, false, std::move(solicitante))
{
    setObjectName(QStringLiteral("CartaCobranca"));
    setWindowTitle(QString::fromUtf8("Emissão de carta de cobrança"));
    auto *faixa = new QWidget(pgnOpcoes);
    faixa->setObjectName(QStringLiteral("pnlVencidos"));
    auto *linha = new QHBoxLayout(faixa);
    linha->setContentsMargins(0, 0, 0, 0);
    auto *d = new TCampoDeData(faixa);
    d->setObjectName(QStringLiteral("edtVencidosAte"));
    edtVencidosAte = d;
    auto *rotulo = new QLabel(QString::fromUtf8("Vencidos ate:"), faixa);
    rotulo->setBuddy(edtVencidosAte);
    linha->addWidget(rotulo);
    linha->addWidget(edtVencidosAte);
    linha->addStretch();
    if (pgnOpcoes->layout())
        pgnOpcoes->layout()->addWidget(faixa);
    // The order is fixed in the preview's SQL, so the controls for choosing one are hidden;
    // DescricaoDaOrdem is empty for the same reason.
    for (QWidget *w : {static_cast<QWidget *>(lblOrdem), static_cast<QWidget *>(clbCampos)})
        if (w)
            w->hide();
    // the fields the filter dialog offers: the letter's own, with no row
    if (ModuloDados) {
        Campos.setConnection(&ModuloDados->Empresa);
        QStringList sql{SqlDaCartaCobranca() + QStringLiteral(" and 1 = 0")};
        ModuloDados->SubstituirTabelasQVR(sql);
        Campos.setSql(sql);
        // Any date would do, since "1 = 0" lets no row through; it only gives the parameter a
        // value before the query opens.
        Campos.paramByName(QStringLiteral("DataBase")).setValue(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        Campos.open();
    }
    Inicializar();
    RestaurarMemorias();
    settings::RegistryStorage memoria(QStringLiteral("Software\\QVR\\Geral"));
    // A missing or unreadable entry gives an invalid date; the server's date is used then, or this
    // computer's when there is no ModuloDados.
    const QDate lembrada = QDate::fromString(memoria.readString(QStringLiteral("CartaCobranca\\edtVencidosAte")), Qt::ISODate);
    edtVencidosAte->setDate(lembrada.isValid() ? lembrada : ModuloDados ? ModuloDados->ObterDataServidor() : QDate::currentDate());
}

// Saves the day whenever the window is destroyed, whether or not a letter was printed. The key and
// the ISO format have to match what the constructor reads.
TCartaCobranca::~TCartaCobranca()
{
    settings::RegistryStorage memoria(QStringLiteral("Software\\QVR\\Geral"));
    memoria.writeString(QStringLiteral("CartaCobranca\\edtVencidosAte"), edtVencidosAte->date().toString(Qt::ISODate));
    memoria.flush();
}

TVisualizacaoDeRelatorio *TCartaCobranca::CriarTelaDeVisualizacao() { return new TCartaCobrancaVisualizacao(ui::mainWindow()); }

// The query compares with a strict "<", so the next day's midnight is passed: for 10 March,
// DataBase is 11 March 00:00, and an item due on the 10th is included even if its date carries a
// time. If the preview is of another class, nothing is set.
void TCartaCobranca::PassarParametros()
{
    // due up to and including the day chosen
    if (auto *tela = qobject_cast<TCartaCobrancaVisualizacao *>(ObterTelaDeVisualizacao()))
        tela->Documentos.paramByName(QStringLiteral("DataBase")).setValue(QDateTime(edtVencidosAte->date().addDays(1), QTime(0, 0)));
}

QString TCartaCobranca::DescricaoDasOpcoes()
{
    // Qt needs capital MM for the month, since mm means minutes there; the display format set on
    // the Vencimento field follows the dataset's own rules.
    return QString::fromUtf8("Vencidos até: ") + edtVencidosAte->date().toString(QStringLiteral("dd/MM/yyyy"));
}

void AbrirCartaCobranca()
{
    MostrarForm(new TCartaCobranca(ui::mainWindow()));
}
