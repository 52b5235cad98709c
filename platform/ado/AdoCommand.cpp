/*
 * Runs parameterised statements on a connection that is opened on demand. A command keeps one
 * prepared statement and, on each run, binds the current parameter values to it, executes it and
 * reads its rows through. The statement is dropped whenever its text or its connection changes,
 * and prepared again when the connection's generation has moved on. The free functions need only a
 * connection, a statement and parameters, so other clients can share them.
 */
#include "platform/ado/ADODB.h"
#include "platform/ado/AdoBinding.h"
#include "platform/ado/SqlTokens.h"
#include "platform/classes/Published.h"

// Goes by the statement's name list, not the collection's order: name i is looked up and fills
// position i. Parameters the statement does not name are ignored.
void AdoBindParameters(TDbStatement& st, const TParameters& params) {
  const auto& names = st.ParamNames();
  for (size_t i = 0; i < names.size(); ++i) {
    TParameter* p = params.FindParam(names[i]);
    if (!p) throw EADOError(u"Parameter '" + names[i] + u"' not found");
    st.SetParam(static_cast<int>(i), p->Value());
  }
}

void AdoSwitchConnection(TComponent* client, TWeakComponent<TADOConnection>& slot, TADOConnection* value) {
  if (slot) slot->UnRegisterClient(client);
  slot = value;
  if (slot) slot->RegisterClient(client);
}

TADOConnection& AdoOpenConnection(TADOConnection* connection, const char* missing) {
  if (!connection) throw EADOError(missing);
  if (!connection->Connected()) connection->Open();
  return *connection;
}

String AdoStatementText(TCommandType type, const String& text) {
  if (type == cmdTable || type == cmdTableDirect) return u"select * from " + text;
  return text;
}

void AdoExecute(TADOConnection& connection, TDbStatement& st, const TParameters& params, int timeout,
                bool drain) {
  // Binding comes first, so a missing parameter throws before the connection's timeout has been
  // touched.
  AdoBindParameters(st, params);
  TDbConnection& db = connection.DbConnection();
  db.SetCommandTimeout(timeout);
  try {
    st.Execute();
    if (drain)
      while (st.Next()) {
      }
  } catch (...) {
    db.SetCommandTimeout(connection.CommandTimeout());
    throw;
  }
  db.SetCommandTimeout(connection.CommandTimeout());
}

TRENVIK_PUBLISHED(TADOCommand) {
  P.Property("CommandText", &TADOCommand::CommandText, &TADOCommand::SetCommandText);
  P.Property("CommandTimeout", &TADOCommand::CommandTimeout, &TADOCommand::SetCommandTimeout).Default(30);
  P.Property("CommandType", &TADOCommand::CommandType, &TADOCommand::SetCommandType).Default(cmdText);
  P.Property("Connection", &TADOCommand::Connection, &TADOCommand::SetConnection);
  P.Property("ParamCheck", &TADOCommand::ParamCheck, &TADOCommand::SetParamCheck).Default(true);
  P.Property("Parameters", &TADOCommand::Parameters, &TADOCommand::SetParameters);
}

TADOCommand::TADOCommand(TComponent* AOwner)
    : TComponent(AOwner), parameters_(std::make_unique<TParameters>(this)) {
  connection_.SetOnFreed([this] { statement_.reset(); });
}

TADOCommand::~TADOCommand() {
  statement_.reset();
  if (connection_) connection_->UnRegisterClient(this);
}

void TADOCommand::SetConnection(TADOConnection* Value) {
  if (Value == connection_) return;
  statement_.reset();
  AdoSwitchConnection(this, connection_, Value);
}

void TADOCommand::SetCommandText(const String& Value) {
  if (Value == commandText_) return;
  commandText_ = Value;
  statement_.reset();
  // While the component is loading, the parameters are left alone, so ones already read are not
  // rebuilt from the text.
  if (paramCheck_ && !ComponentState().Contains(csLoading)) parameters_->ParseSQL(Value, true);
}

int TADOCommand::Execute() {
  TADOConnection& conn = AdoOpenConnection(connection_, "The command has no connection");
  // A reconnection bumps the generation: a statement prepared at 1 is stale once the connection
  // reports 2.
  if (!statement_ || statementGeneration_ != conn.Generation()) {
    statement_.reset();
    statement_ = conn.DbConnection().Prepare(AdoStatementText(commandType_, commandText_));
    statementGeneration_ = conn.Generation();
  }
  AdoExecute(conn, *statement_, *parameters_, commandTimeout_, true);
  return static_cast<int>(statement_->RowsAffected());
}
