/*
 * Finds a customer's overdue documents and decides whether they block a sale until someone
 * releases him. Verificar answers with a count kept on the data module and needs no window, while
 * Executar loads the full list into the dialog; both put the same limits through AlemDaTolerancia.
 * In the dialog btnOKClick obtains the release, from the operator's own right or from an
 * authoriser, and leaves it in Liberacao. TLiberacaoPendente::Registrar logs that release later,
 * once the document it served has a number.
 */
#include "Sf/consultas/ConsultaClientesEmAtraso.h"

#include "database/Procedimentos.h"
#include "platform/db/Connection.h"

#include "Repositorio/core/Excecoes.h"
#include "Repositorio/core/ModuloDados.h"
#include "Repositorio/core/MostrarExcecao.h"
#include "mainwindow/servicos/Autorizacao.h"
#include "mainwindow/servicos/PedeAutorizador.h"
#include "platform/ui/MdiHost.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "Repositorio/forms/janela/BotoesDoDialogo.h"
#include "platform/db/Field.h"
#include "platform/ui/DatasetGrid.h"
#include "platform/ui/WidgetEvents.h"
#include "platform/db/FieldFormat.h"
#include "Repositorio/core/Personalizacao.h"
#include "Repositorio/forms/janela/Janela.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Forecasts never count, nor a document without a fatura whose value its retained PIS, CSLL and
// COFINS made differ from the entry's. Due up to the last instant of the day before the server's
// date, whether written with a time or without.
QString TextoDosAtrasos(bool soVencimentos = false)
{
    // the check counts the due dates and takes the earliest
    const QString documentos = soVencimentos ? QStringLiteral("select d.DATAVENC as datavenc from DOCREC d ")
                                             : QStringLiteral(
                                                   "select d.NUMINT as numint, d.DATAVENC as datavenc, d.CODDOC as coddoc, d.NUMDOC as numdoc, "
                                                   "d.SERDOC as serdoc, d.VALOR as valor, d.SITPGTO as sitpgto, d.CLIENTE as numcad, "
                                                   "null as CODDOCVC, null as NUMDOCVC, null as SERDOCVC, d.HISTORICO as historico, "
                                                   "'U' as TipoTabela from DOCREC d ");
    // The columns match the first select by position, as a union requires, so a column added to
    // one must be added to the other. Instalments take the customer from their document and join
    // both histories; 'U' and 'V' tell the two kinds of row apart.
    const QString parcelas = soVencimentos ? QStringLiteral("select v.DATAVENC ")
                                           : QStringLiteral("select v.NUMINT, v.DATAVENC, v.CODDOC, v.NUMDOC, v.SERDOC, v.VALOR, v.SITPGTO, "
                                                            "d.CLIENTE, v.CODDOC, v.NUMDOC, v.SERDOC, "
                                                            "rtrim(rtrim(coalesce(d.HISTORICO, '')) + ' ' + rtrim(coalesce(v.HISTORICO, ''))), 'V' ");
    // A blank or null SITPGTO is read as 'P'. The two halves have separate parameter names for the
    // same values, which DefinirParametros fills in pairs. The order by, on the due date in second
    // place, is left out for the check because its text becomes a derived table, where SQL Server
    // does not accept one.
    return documentos
           + QString::fromUtf8(
               "where d.CLIENTE=:CLIENTE and coalesce(nullif(rtrim(d.SITPGTO), ''), 'P') in ('P', 'S') and coalesce(d.VALOR, 0) > 0 "
               "and coalesce(d.Tipo, '') <> 'Previsão' "
               "and not (d.FATURA is null and d.VALOR <> d.VALORLCTO "
               "and coalesce(d.PISRetido, 0) + coalesce(d.CSLLRetida, 0) + coalesce(d.COFINSRetida, 0) > 0) "
               "and d.DATAVENC <= :HOJE "
               "union all ")
           + parcelas
           + QString::fromUtf8(
               "from DOCRECVC v inner join DOCREC d on d.NUMINT=v.NUMINT "
               "where d.CLIENTE=:CLIENTE2 and coalesce(nullif(rtrim(v.SITPGTO), ''), 'P') in ('P', 'S') "
               "and coalesce(d.Tipo, '') <> 'Previsão' "
               "and not (d.FATURA is null and d.VALOR <> d.VALORLCTO "
               "and coalesce(d.PISRetido, 0) + coalesce(d.CSLLRetida, 0) + coalesce(d.COFINSRetida, 0) > 0) "
               "and v.DATAVENC <= :HOJE2 ")
           + (soVencimentos ? QString() : QStringLiteral("/*Linha 30*/\norder by 2"));
}

void DefinirParametros(db::Dataset &q, int cliente, const QDate &hoje)
{
    for (const char *p : {"CLIENTE", "CLIENTE2"})
        q.paramByName(QString::fromLatin1(p)).setValue(cliente);
    // With the server's date at 10 March, the limit is 9 March at 23:59:59.999.
    for (const char *p : {"HOJE", "HOJE2"})
        q.paramByName(QString::fromLatin1(p)).setValue(QDateTime(hoje.addDays(-1), QTime(23, 59, 59, 999)));
}

// A closed parameter table, a missing column and a null all give 0, which AlemDaTolerancia takes
// as no tolerance set.
int ParametroDaTolerancia(const char *nome)
{
    db::Field *f = ModuloDados->ParametrosEmpresa.isActive() ? ModuloDados->ParametrosEmpresa.findField(QString::fromLatin1(nome)) : nullptr;
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The check's statement, kept with the data module for the run: its text, parameters and fields
// are made once, and no window is made for a check.
class TVerificacaoDeAtrasos : public QObject {
public:
    explicit TVerificacaoDeAtrasos(QObject *dono) : QObject(dono)
    {
        setObjectName(QStringLiteral("VerificacaoDeAtrasos"));
        q.setLockType(db::LockType::ReadOnly);
        // An aggregate without grouping returns one row even when nothing is overdue: a count of 0
        // and a null date.
        q.setSql(QStringLiteral("select count(*) as documentos, min(datavenc) as datavenc from (") + TextoDosAtrasos(true)
                 + QStringLiteral(") atrasos"));
    }
    db::Dataset q{QStringLiteral("qryVerificaAtrasos")};
};

db::Dataset &ConsultaDaVerificacao()
{
    // The class has no meta-object of its own, so the child is found by name as a plain QObject
    // and its type is then confirmed by dynamic_cast.
    auto *v = dynamic_cast<TVerificacaoDeAtrasos *>(
        ModuloDados->findChild<QObject *>(QStringLiteral("VerificacaoDeAtrasos"), Qt::FindDirectChildrenOnly));
    // Made at the first check and owned by the data module, which destroys it.
    if (!v)
        v = new TVerificacaoDeAtrasos(ModuloDados);
    // Returned closed and on the current company's connection; the caller sets the parameters,
    // opens it and closes it after use.
    v->q.close();
    v->q.setConnection(&ModuloDados->Empresa);
    return v->q;
}

}

TConsultaClientesEmAtraso::TConsultaClientesEmAtraso(QWidget *dono) : QDialog(dono)
{
    setObjectName(QStringLiteral("ConsultaClientesEmAtraso"));
    // The requester left pending by the caller is taken over. When there is none, one is made from
    // the owner, so Solicitante is set from here on.
    Solicitante = RetirarSolicitantePendente();
    if (!Solicitante) {
        Solicitante = std::make_unique<TSolicitante>();
        Solicitante->Componente = dono;
    }
    setWindowTitle(QStringLiteral("Documentos em atraso"));
    auto *layout = new QVBoxLayout(this);
    grdAtrasos = new ui::DatasetGrid(this);
    grdAtrasos->setObjectName(QStringLiteral("grdAtrasos"));
    grdAtrasos->setDataSource(&dtsAtrasos);
    layout->addWidget(grdAtrasos, 1);
    const TBotoesOKCancelar botoes = MontarLinhaOKCancelar(this, layout, false);
    btnOK = botoes.OK;
    btnCancelar = botoes.Cancelar;
    // Executar changes this label again according to the mode. The button does not close the
    // dialog by itself: btnOKClick accepts once a release exists.
    btnOK->setText(QStringLiteral("Autorizar"));
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(560, 320);

    qryAtrasos.setLockType(db::LockType::ReadOnly);
    qryAtrasos.setSql(TextoDosAtrasos());
    grdAtrasos->setSelected({QStringLiteral("datavenc\t12\tVencimento"), QStringLiteral("numint\t10\tIntermo"),
                             QStringLiteral("coddoc\t3\tDocumento"), QString::fromUtf8("numdoc\t10\tNúmero"),
                             QString::fromUtf8("serdoc\t2\tSérie"), QStringLiteral("valor\t12\tValor"),
                             QString::fromUtf8("historico\t44\tHistórico")});
    grdAtrasos->setShowFooter(true);
    ui::events(grdAtrasos).onUpdateFooter.set([this](QWidget *) { AtualizarRodape(); });
    ui::events(grdAtrasos).onCalcCellColors.set([](QWidget *, db::Field *, bool, QFont &fonte, QColor &texto, QBrush &pincel) {
        // The bold white on red applies under this customisation alone; otherwise the cells keep
        // the grid's colours.
        if (!PersonalizacaoCliente16())
            return;
        fonte.setBold(true);
        texto = Qt::white;
        pincel = QBrush(Qt::red);
    });
    qryAtrasos.afterOpen.set([this](db::Dataset &q) {
        // The data module's common step after an opening is called explicitly, ahead of what this
        // list adds.
        ModuloDados->DoAfterOpen(q);
        if (db::Field *f = q.findField(QStringLiteral("valor")))
            f->setDisplayFormat(QStringLiteral("#,#0.00"));
        try {
            Total = 0;
            const db::Field *valor = q.findField(QStringLiteral("valor"));
            // Values are summed as whole ten-thousandths, 12.34 becoming 123400, so that adding
            // many rows gathers no floating-point error. Executar opens the query before it
            // disables the controls, so this walk runs with them enabled.
            for (q.first(); !q.eof(); q.next())
                Total += valor ? qint64(std::llround(valor->asFloat() * 10000.0)) : 0;
            q.first();
            AtualizarRodape();
        } catch (const std::exception &e) {
            // A failure in adding up is shown here and does not reach the code that opened the
            // query.
            MostrarExcecaoNucleo(this, e, QStringLiteral("TConsultaClientesEmAtraso::qryAtrasadosAfterOpen"));
        }
    });
    // An abort, such as a cancelled authorisation, leaves the dialog open without a message; other
    // errors are shown and leave it open as well. The exceptions are caught here so that they do
    // not pass through Qt's signal delivery.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        try {
            btnOKClick();
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            MostrarExcecaoNucleo(this, e, QStringLiteral("TConsultaClientesEmAtraso::btnOKClick"));
        }
    });
}

void TConsultaClientesEmAtraso::AtualizarRodape()
{
    // The column is found by its field name, so the total stays under the value if the columns
    // change order. Total goes back from ten-thousandths: 123400 shows as 12.34 in the format's
    // two decimals.
    for (int coluna = 0; coluna < grdAtrasos->model()->columnCount(); ++coluna)
        if (const db::Field *f = grdAtrasos->fieldAtColumn(coluna); f && f->fieldName().compare(u"valor", Qt::CaseInsensitive) == 0)
            grdAtrasos->setFooterText(coluna, db::formatFloat(QStringLiteral("#,##0.00"), double(Total) / 10000.0));
}

// Counts Monday to Friday from the day after the due date up to today, with no knowledge of
// holidays: due on a Friday, on Monday the delay is 1. A due date of today or later gives 0, and
// the limit of 100000 bounds the walk.
int TConsultaClientesEmAtraso::DiasUteisDeAtraso(const QDate &vencimento, const QDate &hoje)
{
    int dias = 0;
    for (QDate d = vencimento.addDays(1); d <= hoje && dias < 100000; d = d.addDays(1))
        if (d.dayOfWeek() < 6)
            ++dias;
    return dias;
}

// With 5 days and 3 documents allowed, 3 documents at most 5 days late pass, while a delay of 6
// days or a fourth document does not.
bool TConsultaClientesEmAtraso::AlemDaTolerancia(int maiorAtraso, int documentos, int diasPermitidos, int documentosPermitidos)
{
    if (documentos == 0)
        return false;
    // A limit of one document does not count as a tolerance by itself. With no days set either,
    // the last line applies and a single overdue document is enough.
    if (diasPermitidos > 0 || documentosPermitidos > 1)
        return maiorAtraso > diasPermitidos || documentos > documentosPermitidos;
    return true;
}

bool TConsultaClientesEmAtraso::Executar(int cliente, bool apenasOK)
{
    // User programs see the customer and the mode, also when the check fails.
    struct Solicitacao {
        // The destructor does the work, so the parameters are filled on the normal return and also
        // when the query throws.
        TSolicitante *s;
        int cliente;
        bool apenasOK;
        ~Solicitacao()
        {
            // Parameters the requester already brought are left untouched.
            if (!s || s->QuantidadeDeParametros != 0)
                return;
            s->Parametros[0] = cliente;
            s->Parametros[1] = apenasOK ? QStringLiteral("S") : QStringLiteral("N");
            s->QuantidadeDeParametros = 2;
        }
    } solicitacao{Solicitante.get(), cliente, apenasOK};
    // warning only: the list with a single "OK"
    ApenasOK = apenasOK;
    // A release from an earlier run of this dialog must not be taken for this customer's.
    Liberacao.reset();
    btnCancelar->setVisible(!apenasOK);
    btnOK->setText(apenasOK ? QStringLiteral("OK") : QStringLiteral("Autorizar"));
    // The server's date rather than the workstation's, whose clock may be wrong.
    const QDate hoje = ModuloDados->ObterDataServidor();
    qryAtrasos.close();
    qryAtrasos.setConnection(&ModuloDados->Empresa);
    DefinirParametros(qryAtrasos, cliente, hoje);
    qryAtrasos.open();
    int maior = 0;
    if (!qryAtrasos.isEmpty()) {
        // the grid is not told of every row the walks pass
        qryAtrasos.disableControls();
        // The controls are enabled again at the end of the block even if counting the delay
        // throws.
        struct Religar {
            db::Dataset &d;
            ~Religar() { d.enableControls(); }
        } religar{qryAtrasos};
        maior = MaiorAtraso(qryAtrasos, hoje);
    }
    qryAtrasos.first();
    Cliente = cliente;
    const int documentos = qryAtrasos.recordCount();
    // True tells the caller that the dialog has to be shown; this method does not show it.
    const bool mostrar = AlemDaTolerancia(maior, documentos, ParametroDaTolerancia("DiasMaiorAtraso"), ParametroDaTolerancia("NumeroDocsAtraso"));
    // the warning lets the operator go on: his going on is the release
    if (mostrar && apenasOK) {
        const QString operador = ModuloDados->ObterNomeOperador();
        Liberacao = TLiberacaoDeAtraso{cliente, operador, operador, true};
    }
    return mostrar;
}

// Gives the answer of Executar from the count and the earliest due date alone, without loading the
// documents.
bool TConsultaClientesEmAtraso::Verificar(int cliente)
{
    const QDate hoje = ModuloDados->ObterDataServidor();
    db::Dataset &q = ConsultaDaVerificacao();
    DefinirParametros(q, cliente, hoje);
    q.open();
    // The statement is shared and kept between checks, so it is closed on every way out,
    // exceptions included.
    struct Fechar {
        db::Dataset &d;
        ~Fechar() { d.close(); }
    } fechar{q};
    const int documentos = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("documentos")).asInteger();
    // The usual case of a customer with nothing overdue ends here, before the limits are read.
    if (documentos == 0)
        return false;
    const int dias = ParametroDaTolerancia("DiasMaiorAtraso"), permitidos = ParametroDaTolerancia("NumeroDocsAtraso");
    // the delay is counted only when the number of documents leaves it to decide
    const bool contaOAtraso = (dias > 0 || permitidos > 1) && documentos <= permitidos;
    const int maior = contaOAtraso ? DiasUteisNoBanco(q.fieldByName(QStringLiteral("datavenc")).asDateTime().date(), hoje) : 0;
    return AlemDaTolerancia(maior, documentos, dias, permitidos);
}

int TConsultaClientesEmAtraso::MaiorAtraso(db::Dataset &atrasos, const QDate &hoje)
{
    // the earliest due date is the latest: a day later never has more business days to the day
    const db::Field &datavenc = atrasos.fieldByName(QStringLiteral("datavenc"));
    // Rows without a valid due date are skipped, so the earliest has to be searched for instead of
    // taken from the first row. `datavenc` follows the cursor as the walk advances. If no row has
    // a date, `primeiro` stays invalid and the delay is 0.
    QDate primeiro;
    for (atrasos.first(); !atrasos.eof(); atrasos.next())
        if (const QDate d = datavenc.asDateTime().date(); d.isValid() && (!primeiro.isValid() || d < primeiro))
            primeiro = d;
    atrasos.first();
    return DiasUteisNoBanco(primeiro, hoje);
}

int TConsultaClientesEmAtraso::DiasUteisNoBanco(const QDate &vencimento, const QDate &hoje)
{
    // A document due today is not late yet; it and an invalid date are answered without going to
    // the database.
    if (!vencimento.isValid() || vencimento >= hoje)
        return 0;
    // the span's business days are the database's, read in one statement
    db::Connection *conexao = ModuloDados->ProximoDiaUtil.connection() ? ModuloDados->ProximoDiaUtil.connection() : &ModuloDados->GeralAdm;
    // The span starts the day after the due date and includes today: due on a Friday with Monday a
    // business day, the list has one day and the delay is 1.
    return int(database::DiasUteisDoPeriodo(*conexao, vencimento.addDays(1), hoje).size());
}

void TConsultaClientesEmAtraso::btnOKClick()
{
    // In warning mode nobody's right is needed, and Executar has already filled Liberacao.
    if (ApenasOK) {
        accept();
        return;
    }
    const QString operador = ModuloDados->ObterNomeOperador();
    // A closed or empty dataset, or a table without the column, counts as not having the right.
    const auto libera = [](db::Dataset &linha) {
        const db::Field *f = linha.isActive() && !linha.isEmpty() ? linha.findField(QStringLiteral("ClienteEmAtrasoLiberado")) : nullptr;
        return f && f->asString().trimmed().toUpper() == u"S";
    };
    const QString motivo = QStringLiteral("Cliente %1").arg(Cliente);
    // The operator's own record is read at the moment of the click, so the right is the one stored
    // now. An operator who has it releases the customer himself and no one else is asked.
    db::Dataset proprio;
    proprio.setConnection(&ModuloDados->EmpresaAdm);
    proprio.setLockType(db::LockType::ReadOnly);
    proprio.setSql(QStringLiteral("select * from OPERADOR where NOME = :NOME"));
    proprio.paramByName(QStringLiteral("NOME")).setValue(operador);
    proprio.open();
    if (libera(proprio)) {
        Autorizador = operador;
        Liberacao = TLiberacaoDeAtraso{Cliente, operador, operador, false};
        accept();
        return;
    }
    // PedirAutorizador, when set, may supply the dialog; if it is not set or returns null the
    // standard prompt is made.
    std::unique_ptr<QDialog> pedido = PedirAutorizador ? PedirAutorizador(this) : nullptr;
    TPedeAutorizador *prompt = nullptr;
    if (!pedido) {
        auto *p = new TPedeAutorizador(ui::mainWindow());
        p->Direito = QStringLiteral("ClienteEmAtrasoLiberado");
        // the prompt logs the authoriser's login; the release is logged below, once his right is read
        p->Motivo = motivo + QString::fromUtf8(": identificação do autorizador");
        p->DefinirMensagem(QString::fromUtf8("Este cliente possui débitos em atraso.\nSolicite a liberação de um operador autorizado."));
        pedido.reset(p);
        prompt = p;
    } else {
        // A supplied dialog of another type gives null here, and is then treated below as if the
        // authorisation had been refused.
        prompt = qobject_cast<TPedeAutorizador *>(pedido.get());
    }
    // Cancelling ends in a silent abort, which the button's handler swallows: the list stays open
    // and no release is made.
    if (ui::runModal(pedido.get()) != int(ui::ModalResult::Ok) || !prompt)
        throw EAbort();
    // The name comes from the record the prompt loaded, and is empty when it has none.
    const QString autorizador = prompt->qryOperador.isActive() && !prompt->qryOperador.isEmpty()
                                    ? prompt->qryOperador.fieldByName(QStringLiteral("NOME")).asString().trimmed()
                                    : QString();
    // Having identified himself is not enough: the authoriser's record must carry the right. The
    // refused attempt is logged before the error is raised, with the names of both.
    if (!libera(prompt->qryOperador)) {
        RegistrarAutorizacao(ModuloDados->EmpresaAdm, operador, autorizador, QStringLiteral("ClienteEmAtrasoLiberado"), false, motivo);
        throw EErro(QString::fromUtf8("Operador não tem permissão para liberar clientes com débitos em atraso"));
    }
    Autorizador = autorizador;
    // Keeps who asked apart from who released. The success is not logged here, since the
    // document's number is needed for the reason text.
    Liberacao = TLiberacaoDeAtraso{Cliente, operador, autorizador, false};
    accept();
}

QString TLiberacaoPendente::Motivo(const TLiberacaoDeAtraso &l, const QString &tabela, const QVariant &numero)
{
    // Customer 12, warned only, with table DOCREC and number 345 gives "Cliente 12 avisado, DOCREC
    // 345". The last two places are filled in a single call, so a percent sign in the table's text
    // is not taken for a place to fill.
    return QStringLiteral("Cliente %1%2, %3 %4")
        .arg(l.Cliente)
        .arg(l.Aviso ? QStringLiteral(" avisado") : QString())
        .arg(tabela, numero.toString());
}

void TLiberacaoPendente::Registrar(db::Connection &conexao, const QVariant &cliente, const QString &tabela, const QVariant &numero) const
{
    // A release is valid for the customer it was given for. If the document ends up with another
    // customer, or with none, nothing is logged.
    if (!liberacao_ || cliente.isNull() || cliente.toInt() != liberacao_->Cliente)
        return;
    // The release is not cleared by this call, so a second call for the same customer logs it
    // again.
    RegistrarAutorizacao(conexao, liberacao_->Operador, liberacao_->Autorizador, QStringLiteral("ClienteEmAtrasoLiberado"), true,
                         Motivo(*liberacao_, tabela, numero));
}
